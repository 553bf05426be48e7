#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

#include <vector>

// Keeps a remembered window place on the screens that exist now: a window whose saved place is not wholly on one
// screen (a monitor was unplugged, the place was saved at another scale) is moved the shortest way to a place
// where it is.
namespace WindowPlacement {

// Pure form for tests: `screens` are the available screen areas, in pixels.
QPoint nearestVisible(QPoint topLeft, QSize size, const std::vector<QRect> &screens);

// A framed window's size with its frame: before its first show the window manager has not told the frame, and a
// usual frame (a title bar and thin edges) is allowed for.
QSize outerSize(QSize size, QSize frameSize);

// With the screens of the running desktop.
QPoint nearestVisible(QPoint topLeft, QSize size);

// The work area of the monitor that `herWindow` is on, or of the primary monitor while she is hidden.
QRect herScreenArea(const QWidget &herWindow);
// A window given a place from the top-left corner of a monitor: there on `area`, moved the shortest way to be wholly
// on it.
QPoint placedOn(QPoint fromCorner, QSize size, const QRect &area);

} // namespace WindowPlacement
