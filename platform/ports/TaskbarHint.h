#pragma once

class QWindow;

// Keeps a window out of the taskbar and the pager, as a tool window is, without making it one: a window manager may
// keep a tool window above every other window of its program.
namespace TaskbarHint {

// Before each show: the window manager reads the hint as it maps the window, and drops it when the window is hidden.
// Only X11 desktops take it.
void keepOffTaskbar(QWindow &window);

} // namespace TaskbarHint
