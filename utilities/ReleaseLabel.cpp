/*
 * Emits released only for releases inside the label; QLabel then handles every release.
 */
#include "ReleaseLabel.h"

#include <QMouseEvent>

void ReleaseLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        emit released(event->button());
    QLabel::mouseReleaseEvent(event);
}
