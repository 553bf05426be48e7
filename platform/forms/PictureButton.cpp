/*
 * Paints the button and sorts its input. Left-button and most keyboard presses go to
 * QAbstractButton, which keeps the down and checked states, while the right button has its own
 * flag and signals here. Painting combines the two: a shifted picture follows only the down state,
 * a border follows either.
 */
#include "PictureButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace {
constexpr int pressOffset = 2;
constexpr QSize sizeWithoutPicture { 32, 32 };

QSize pictureSize(const QPixmap &picture)
{
    // Sized in device-independent pixels: a picture 64 pixels wide with a pixel ratio of 2 gives a
    // button 32 wide.
    return picture.isNull() ? sizeWithoutPicture : picture.deviceIndependentSize().toSize();
}
} // namespace

PictureButton::PictureButton(const QPixmap &picture, QWidget *parent, PressLook look)
    : PictureButton(picture, pictureSize(picture), parent, look)
{
}

PictureButton::PictureButton(const QPixmap &picture, QSize size, QWidget *parent, PressLook look)
    : QAbstractButton(parent)
    , m_picture(picture)
    , m_look(look)
{
    setFocusPolicy(Qt::TabFocus);
    resize(size);
}

void PictureButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureButton::setCheckedPicture(const QPixmap &checkedPicture)
{
    m_checkedPicture = checkedPicture;
    setCheckable(true);
    update();
}

// setDown(false) ends the press without emitting clicked() or flipping a toggle.
void PictureButton::forgetHeldButtons()
{
    m_rightHeld = false;
    setDown(false);
}

QSize PictureButton::sizeHint() const
{
    return size();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap &picture = isChecked() && !m_checkedPicture.isNull() ? m_checkedPicture : m_picture;
    const int offset = m_look == PressLook::Shifted && isDown() ? pressOffset : 0;
    painter.drawPixmap(offset, offset, picture);
    // Without a picture it shows its text as a label does: a caption that can be pressed.
    if (picture.isNull() && !text().isEmpty()) {
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(rect().translated(offset, offset), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
    if (m_look == PressLook::Bordered && bordered()) {
        painter.setPen(Qt::black);
        // A one-pixel outline reaches one pixel beyond its rectangle's width and height, so a 32 ×
        // 32 button draws 31 × 31 to keep the right and bottom lines inside.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // The dotted focus frame inside the edge, as Windows draws it: it shows on every picture, light or dark.
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        // White in this mode inverts what lies beneath, so a channel of 200 becomes 55. The black
        // frame has to be drawn first, since black changes nothing here.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    // Space presses as in every button; Return and Enter press a picture button too, since none is a dialog's
    // default.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // Set before the signal: a receiver may open a modal box and call forgetHeldButtons(), and
        // setting the flag afterwards would bring the border back.
        m_rightHeld = true;
        update();
        emit rightPressed();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        m_rightHeld = false;
        update();
        emit rightReleased();
        // Qt sends the release here even when the pointer has left the button, so the position
        // decides whether it was a click.
        if (rect().contains(event->position().toPoint()))
            emit rightClicked();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}
