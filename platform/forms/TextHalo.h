#pragma once

#include <QGraphicsEffect>

// Draws a one-pixel white halo around what a widget paints, so a label's text reads over any picture behind it.
class TextHalo : public QGraphicsEffect {
    Q_OBJECT
public:
    using QGraphicsEffect::QGraphicsEffect;

protected:
    QRectF boundingRectFor(const QRectF &rect) const override;
    void draw(QPainter *painter) override;
};
