#include "ClockLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

ClockLabel::ClockLabel(QWidget *parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void ClockLabel::drawInBlue()
{
    // Asked on every idle tick; once blue, nothing is left to do.
    if (palette().color(QPalette::WindowText) == Qt::blue)
        return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    setPalette(palette);
}

void ClockLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
        emit leftReleased();
    else if ((key == Qt::Key_Menu && event->modifiers() == Qt::NoModifier)
             || (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier))
        emit otherReleased();
    else
        QLabel::keyPressEvent(event);
}

void ClockLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit leftReleased();
    else
        emit otherReleased();
}
