#include "WindowFront.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto mapAllowance = 2s;

// Shown and not minimized, yet not on the screen.
bool missedByWindowManager(const QWidget &window)
{
    return window.isVisible() && !window.isMinimized() && window.windowHandle() && !window.windowHandle()->isExposed();
}

} // namespace

void bringToFront(QWidget &window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

WindowMapRetry::WindowMapRetry(QWidget &window)
    : m_window(window)
{
    m_check.setSingleShot(true);
    m_check.setInterval(mapAllowance);
    m_check.callOnTimeout(this, [this] { checkMapped(); });
    window.installEventFilter(this);
}

bool WindowMapRetry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::Show)
        m_check.start();
    return QObject::eventFilter(watched, event);
}

// Mapping it again hands it to the manager, on the workspace in view; the new showing is checked in turn.
void WindowMapRetry::checkMapped()
{
    if (!missedByWindowManager(m_window))
        return;
    m_window.hide();
    m_window.show();
}
