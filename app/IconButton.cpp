/*
 * Draws a picture as a button and turns mouse presses and releases into signals. m_pressed links a
 * left press to its release and shifts the drawing in between.
 */
#include "IconButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int pressOffset = 2;
}

IconButton::IconButton(const QPixmap &picture, QWidget *parent)
    : QWidget(parent)
{
    setPicture(picture);
}

void IconButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    // The size is in logical pixels: a picture 64 pixels wide with a ratio of 2 gives a widget 32
    // wide.
    resize(picture.isNull() ? QSize(32, 32) : picture.deviceIndependentSize().toSize());
    update();
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int offset = m_pressed ? pressOffset : 0;
    painter.drawPixmap(offset, offset, m_picture);
}

void IconButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    } else if (event->button() == Qt::RightButton) {
        emit rightPressed();
    }
}

void IconButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const bool wasPressed = m_pressed;
        m_pressed = false;
        update();
        // A left click counts only if it was pressed here and released inside.
        if (wasPressed && rect().contains(event->position().toPoint()))
            emit clicked();
    } else if (event->button() == Qt::RightButton) {
        // Sent wherever the pointer is released, so whatever rightPressed() opened can be closed
        // again.
        emit rightReleased();
        if (rect().contains(event->position().toPoint()))
            emit rightClicked();
    }
}
