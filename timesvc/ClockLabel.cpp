#include "ClockLabel.h"

#include <QMouseEvent>

ClockLabel::ClockLabel(QWidget *parent)
    : ReleaseLabel(parent)
{
    connect(this, &ReleaseLabel::released, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            emit leftReleased();
        else
            emit otherReleased();
    });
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

// The clock answers a button let go anywhere, as the label that took the press does, on it or off it.
void ClockLabel::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(event->button());
}
