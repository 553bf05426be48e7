#pragma once

#include <QPixmap>
#include <QWidget>

// A small picture that acts as a button. While a mouse button is held down on it, a single-line border shows.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    PictureButton(const QPixmap &picture, QSize size, QWidget *parent);

    void setPicture(const QPixmap &picture);
    bool bordered() const { return m_heldButtons != Qt::NoButton; }
    // For a press answered with a modal box: the box took the release, so the border goes now.
    void forgetHeldButtons();

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    // A left button pressed and released on the picture.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    Qt::MouseButtons m_heldButtons = Qt::NoButton;
};
