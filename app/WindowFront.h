#pragma once

class QWidget;

// Shows `window` when hidden or lost to the window manager, restores it when minimized and brings it in front of
// the other windows.
void bringToFront(QWidget &window);
