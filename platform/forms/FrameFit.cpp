/*
 * An event filter marks each show as pending, and the first show, move or resize event that finds
 * a frame differing from the inner geometry spends that mark on at most one move.
 */
#include "FrameFit.h"

#include "WindowPlacement.h"

#include <QEvent>
#include <QWidget>

void FrameFit::keepOnScreen(QWidget &window)
{
    new FrameFit(window);
}

FrameFit::FrameFit(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
    window.installEventFilter(this);
}

bool FrameFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Show:
            m_pending = true;
            fitOnceFramed();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            fitOnceFramed();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FrameFit::fitOnceFramed()
{
    const QRect frame = m_window.frameGeometry();
    if (!m_pending || frame == m_window.geometry())
        return;
    // Cleared before move(), because the Move event that causes comes back through the filter and
    // must find nothing pending.
    m_pending = false;
    const QPoint place = WindowPlacement::nearestVisible(frame.topLeft(), frame.size());
    if (place != frame.topLeft())
        m_window.move(place);
}
