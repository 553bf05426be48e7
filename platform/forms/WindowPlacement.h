#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// Keeps a remembered window place on the screens that exist now: a window whose saved place is not wholly on one
// screen (a monitor was unplugged, the place was saved at another scale) is moved the shortest way to a place
// where it is.
namespace WindowPlacement {

// Pure form for tests: `screens` are the available screen areas, in pixels.
QPoint nearestVisible(QPoint topLeft, QSize size, const std::vector<QRect> &screens);

// With the screens of the running desktop.
QPoint nearestVisible(QPoint topLeft, QSize size);

} // namespace WindowPlacement
