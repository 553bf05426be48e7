/*
 * Shows a picture at a fixed size and reports mouse presses and releases on it as signals. The set
 * of held buttons decides the border and is updated before each signal, so a slot may already
 * clear it.
 */
#include "PictureButton.h"

#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(const QPixmap &picture, QSize size, QWidget *parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setFixedSize(size);
}

void PictureButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureButton::forgetHeldButtons()
{
    m_heldButtons = Qt::NoButton;
    update();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
    if (bordered()) {
        painter.setPen(Qt::black);
        // A one-pixel outline reaches one pixel past the given size, so the right and bottom edges
        // would otherwise be cut off.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    m_heldButtons |= event->button();
    update();
    emit pressed(event->button());
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_heldButtons &= ~event->button();
    update();
    emit released(event->button());
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
