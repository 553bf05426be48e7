#pragma once

#include "ClockFace.h"

#include <QPixmap>
#include <QWidget>

// The tiny analog face over her picture: the face icon and three hands, 495 × 495 twips. It reports the mouse.
class AnalogClock : public QWidget {
    Q_OBJECT
public:
    AnalogClock(const QPixmap &face, QWidget *parent);

    void setHands(const std::array<ClockHand, 3> &hands);
    const std::array<ClockHand, 3> &hands() const { return m_hands; }

signals:
    void doubleClicked();
    void rightReleased();
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap m_face;
    std::array<ClockHand, 3> m_hands {};
};
