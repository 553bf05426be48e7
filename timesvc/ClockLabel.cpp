#include "ClockLabel.h"

#include <QMouseEvent>

ClockLabel::ClockLabel(QWidget *parent)
    : QLabel(parent)
{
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

void ClockLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit leftReleased();
    else
        emit otherReleased();
}
