#include "ClockLabel.h"

#include <QMouseEvent>

ClockLabel::ClockLabel(QWidget *parent)
    : QLabel(parent)
{
}

void ClockLabel::drawInBlue()
{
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
