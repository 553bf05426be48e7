#include "NoteLayer.h"

#include "NoteWindow.h"
#include "core/settings/ServiceSettings.h"
#include "platform/ports/TaskbarHint.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

NoteLayer::NoteLayer(QWidget &mainWindow, const ServiceSettings &settings)
    : m_mainWindow(mainWindow)
    , m_settings(settings)
{
    qApp->installEventFilter(this);
}

NoteLayer::~NoteLayer()
{
    qApp->removeEventFilter(this);
}

void NoteLayer::applyNotesOnTop()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && countsAsOtherWindow(*window))
            placeInLayer(*window);
    }
}

bool NoteLayer::countsAsOtherWindow(const QWidget &widget) const
{
    if (!widget.isWindow() || &widget == &m_mainWindow || qobject_cast<const NoteWindow *>(&widget))
        return false;
    // Menus and tool tips come and go with the pointer and stand above everything anyway.
    const Qt::WindowType type = widget.windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

// A window that keeps itself on top stays there; the others are on top while the notes are.
void NoteLayer::placeInLayer(QWidget &window) const
{
    if (QWindow *handle = window.windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint,
                        m_settings.notesOnTop() || window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
}

// The show event comes before the window is mapped: the window manager learns its layer as it maps it.
bool NoteLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *shown = qobject_cast<QWidget *>(watched);
    if (!shown)
        return false;
    if (qobject_cast<NoteWindow *>(shown) && shown->windowHandle())
        TaskbarHint::keepOffTaskbar(*shown->windowHandle());
    else if (countsAsOtherWindow(*shown))
        placeInLayer(*shown);
    return false;
}
