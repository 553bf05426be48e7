#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A picture that acts as a button. It is Qt's own button, so Tab reaches it, Space and Return press it and a
// screen reader finds it by its name with a press action; a clicking mouse leaves the keyboard focus where it was.
// It paints nothing but its picture (for a toggle, the picture of its state; without a picture, its text as a label
// shows it), a dotted frame while it has the focus, and what a held press looks like. The right button is reported
// apart: it never presses the button.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    // How a held press shows: the picture 2 pixels further right and down, or a single-line border.
    enum class PressLook { Shifted, Bordered };

    // Sized to its picture (32 × 32 without one) unless a size is given.
    PictureButton(const QPixmap &picture, QWidget *parent, PressLook look = PressLook::Shifted);
    PictureButton(const QPixmap &picture, QSize size, QWidget *parent, PressLook look = PressLook::Bordered);

    void setPicture(const QPixmap &picture);
    // A toggle: checkable, showing `checkedPicture` while checked.
    void setCheckedPicture(const QPixmap &checkedPicture);
    // Whether a held press shows now (the left button, the keyboard or the right button held on it).
    bool bordered() const { return isDown() || m_rightHeld; }
    // For a press answered with a modal box: the box took the release, so the press ends now.
    void forgetHeldButtons();

    QSize sizeHint() const override;

signals:
    void rightPressed();
    void rightReleased();
    // The right button pressed and released on the picture.
    void rightClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    QPixmap m_checkedPicture;
    PressLook m_look;
    bool m_rightHeld = false;
};
