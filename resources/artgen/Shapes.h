#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// Small shapes shared by the character's cells and the icons.
namespace Shapes {

enum class Hand { Open, Fist };

// A drop with its point up and a round bottom of the given radius.
QPainterPath drop(QPointF tip, qreal radius);

QPainterPath heart(QPointF centre, qreal size);

// side -1 mirrors the hand, so the thumb sits on the other side.
void drawHand(QPainter &painter, QPointF palm, qreal degrees, Hand hand, int side, const QColor &fill,
              const QColor &line);

// A sticky note with a few written lines, as she hands it over.
void drawNote(QPainter &painter, QPointF centre, qreal degrees);

void drawSparkle(QPainter &painter, QPointF centre, qreal radius);
void drawTwinkle(QPainter &painter, QPointF centre, qreal radius);
void drawQuestionMark(QPainter &painter, QPointF centre);
void drawMusicNote(QPainter &painter, QPointF centre);
void drawHeart(QPainter &painter, QPointF centre, qreal size);
void drawLetterZ(QPainter &painter, QPointF topLeft, qreal size);

} // namespace Shapes
