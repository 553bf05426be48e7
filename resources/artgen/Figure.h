#pragma once

#include "Pose.h"

class QPainter;
class QPainterPath;

// Draws the character in one cell's coordinates (132 x 132, the window shows x < 121, y < 129).
// Proportions are fixed here so every pose shows the same young woman.
class Figure {
public:
    explicit Figure(QPainter &painter);

    void draw(const Pose &pose);

private:
    void drawBackHair();
    void drawBody(const Pose &pose);
    void drawFrontHair(const Pose &pose);
    void drawArms(Arms arms);
    void drawSleeve(const QPainterPath &path, qreal width);
    void drawExtras(const Pose &pose);

    QPainter &m_painter;
};
