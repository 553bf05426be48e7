/*
 * Fills one cell with a vertical gradient picked by scene, then lays translucent discs over it for
 * day and dusk, or twinkles for night. The painter's pen, brush and antialiasing hint are changed
 * and not restored.
 */
#include "Backdrop.h"

#include "Shapes.h"

#include <QLinearGradient>
#include <QPainter>

void drawBackdrop(QPainter &painter, Scene scene)
{
    QLinearGradient sky(0, 0, 0, 132);
    QColor light(255, 255, 255, 46);
    switch (scene) {
    case Scene::Day:
        sky.setColorAt(0, QColor(212, 234, 250));
        sky.setColorAt(0.7, QColor(248, 244, 234));
        sky.setColorAt(1, QColor(252, 236, 224));
        break;
    case Scene::Dusk:
        sky.setColorAt(0, QColor(192, 186, 226));
        sky.setColorAt(0.7, QColor(244, 214, 208));
        sky.setColorAt(1, QColor(250, 208, 192));
        light.setAlpha(34);
        break;
    case Scene::Night:
        sky.setColorAt(0, QColor(66, 74, 138));
        sky.setColorAt(1, QColor(138, 116, 172));
        break;
    }
    // This opaque fill has to cover the whole cell: drawCell passes in an image whose pixels have
    // not been initialised, and the figure goes on top.
    painter.fillRect(QRectF(0, 0, 132, 132), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    if (scene != Scene::Night) {
        painter.drawEllipse(QPointF(16, 34), 13, 13);
        painter.drawEllipse(QPointF(108, 74), 17, 17);
        painter.drawEllipse(QPointF(24, 114), 11, 11);
        painter.drawEllipse(QPointF(104, 30), 8, 8);
    } else {
        for (const QPointF star :
             { QPointF(12, 50), QPointF(26, 28), QPointF(106, 56), QPointF(112, 96), QPointF(14, 86), QPointF(78, 8) })
            Shapes::drawTwinkle(painter, star, 1.8);
    }
}
