#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// Keeps a remembered window place on the screens that exist now: a window whose saved place lies outside every
// screen (a monitor was unplugged) is moved to the nearest place where it is wholly visible.
namespace WindowPlacement {

// Pure form for tests: `screens` are the available screen areas, in pixels.
QPoint nearestVisible(QPoint topLeft, QSize size, const std::vector<QRect> &screens);

// With the screens of the running desktop.
QPoint nearestVisible(QPoint topLeft, QSize size);

} // namespace WindowPlacement
