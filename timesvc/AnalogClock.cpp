/*
 * Paints a fixed square face with three hand lines and turns mouse events into signals. setHands
 * stores the lines and requests a repaint, and paintEvent draws from that stored copy without
 * reading a clock.
 */
#include "AnalogClock.h"

#include "platform/forms/Twips.h"

#include <QMouseEvent>
#include <QPainter>

AnalogClock::AnalogClock(const QPixmap &face, QWidget *parent)
    : QWidget(parent)
    , m_face(face)
{
    const int side = Twips::toPixels(clockFaceTwips);
    resize(side, side);
    // Without tracking, Qt sends move events only while a button is held, so plain hovering would
    // not emit mouseMoved.
    setMouseTracking(true);
}

void AnalogClock::setHands(const std::array<ClockHand, 3> &hands)
{
    m_hands = hands;
    update();
}

void AnalogClock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_face);
    // The hands are drawn in twips of the face; their widths stay in pixels.
    painter.scale(1.0 / Twips::perPixel, 1.0 / Twips::perPixel);
    for (const ClockHand &hand : m_hands) {
        QPen pen(hand.colour, hand.width);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawLine(hand.start, hand.end);
    }
}

void AnalogClock::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}

void AnalogClock::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        emit rightReleased();
}

void AnalogClock::mouseMoveEvent(QMouseEvent *)
{
    emit mouseMoved();
}
