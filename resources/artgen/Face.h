#pragma once

#include "Pose.h"

class QPainter;
class QPainterPath;
class QPointF;

// Her face in the head's coordinates: skin, eyes, mouth and blush; brows and tears go over the hair.
class Face {
public:
    explicit Face(QPainter &painter);

    // The fringe's outline casts the shadow on her forehead.
    void draw(const Pose &pose, const QPainterPath &fringe);
    void drawBrows(Brows brows);
    void drawTears();

private:
    void drawEye(QPointF centre, int side, Eye eye, QPointF gaze);
    void drawBrow(QPointF centre, int side, Brows brows);
    void drawMouth(Mouth mouth);

    QPainter &m_painter;
};
