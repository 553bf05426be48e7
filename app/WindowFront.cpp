#include "WindowFront.h"

#include <QWidget>
#include <QWindow>

namespace {

// Shown but not on the screen: mapped while the window manager was starting, which then never took it on, or on
// another workspace.
bool lostToWindowManager(const QWidget &window)
{
    return window.isVisible() && window.windowHandle() && !window.windowHandle()->isExposed();
}

} // namespace

void bringToFront(QWidget &window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    // Mapping it again hands it to the manager, on the workspace in view.
    else if (lostToWindowManager(window))
        window.hide();
    window.show();
    window.raise();
    window.activateWindow();
}
