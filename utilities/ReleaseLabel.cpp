/*
 * Turns mouse releases and their keyboard equivalents into the one signal `released`, so that a
 * receiver handles both alike.
 */
#include "ReleaseLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

ReleaseLabel::ReleaseLabel(QWidget *parent)
    : QLabel(parent)
{
    // Tab gives it the focus, a click doesn't.
    setFocusPolicy(Qt::TabFocus);
}

void ReleaseLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
        emit released(Qt::LeftButton);
    else if ((key == Qt::Key_Menu && modifiers == Qt::NoModifier)
             || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier))
        emit released(Qt::RightButton);
    else
        QLabel::keyPressEvent(event);
}

void ReleaseLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release also arrives here after the pointer was dragged off the label; it then emits
    // nothing.
    if (rect().contains(event->position().toPoint()))
        emit released(event->button());
    QLabel::mouseReleaseEvent(event);
}
