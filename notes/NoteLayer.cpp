/*
 * Watches show and hide events of the whole application and reports when the first window besides
 * the main window and the notes appears, or the last one goes. It filters events on the
 * application object, looks through the top-level windows at each such event and emits only when
 * the answer changes. Events are passed on in every case.
 */
#include "NoteLayer.h"

#include "NoteWindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

NoteLayer::NoteLayer(QWidget &mainWindow)
    : m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

NoteLayer::~NoteLayer()
{
    qApp->removeEventFilter(this);
}

bool NoteLayer::countsAsOtherWindow(const QWidget &widget) const
{
    if (!widget.isWindow() || &widget == &m_mainWindow || qobject_cast<const NoteWindow *>(&widget))
        return false;
    // Menus and tool tips come and go with the pointer and stand above everything anyway.
    const Qt::WindowType type = widget.windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

bool NoteLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    const auto *changed = qobject_cast<QWidget *>(watched);
    if (!changed || !countsAsOtherWindow(*changed))
        return false;
    // The changed window is judged by its event, the others by isVisible. Hiding one of two open
    // dialogs therefore leaves this true and emits nothing.
    bool shown = event->type() == QEvent::Show;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window != changed && window->isVisible() && countsAsOtherWindow(*window))
            shown = true;
    }
    if (shown != m_otherWindowShown) {
        m_otherWindowShown = shown;
        emit otherWindowShownChanged();
    }
    return false;
}
