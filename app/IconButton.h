#pragma once

#include <QPixmap>
#include <QWidget>

// A picture icon of the panels. While the left button is held on it, the picture is drawn 2 pixels further right
// and down.
class IconButton : public QWidget {
    Q_OBJECT
public:
    IconButton(const QPixmap &picture, QWidget *parent);

    void setPicture(const QPixmap &picture);
    bool pressed() const { return m_pressed; }

signals:
    void clicked();
    void rightPressed();
    void rightReleased();
    void rightClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    bool m_pressed = false;
};
