/*
 * Turns the widget's picture into a white silhouette, draws it shifted one pixel in four
 * directions and puts the untouched picture on top.
 */
#include "TextHalo.h"

#include <QPainter>

QRectF TextHalo::boundingRectFor(const QRectF &rect) const
{
    // Without this margin the halo would be clipped at the edges.
    return rect.adjusted(-1, -1, 1, 1);
}

void TextHalo::draw(QPainter *painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    QPixmap halo(source.size());
    halo.setDevicePixelRatio(source.devicePixelRatio());
    halo.fill(Qt::transparent);
    QPainter whitened(&halo);
    whitened.drawPixmap(0, 0, source);
    // SourceIn takes white's colour but keeps the drawn alpha, so smooth edges stay smooth.
    whitened.setCompositionMode(QPainter::CompositionMode_SourceIn);
    whitened.fillRect(QRect(QPoint(0, 0), source.size()), Qt::white);
    whitened.end();
    for (const QPoint shift : { QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1) })
        painter->drawPixmap(offset + shift, halo);
    painter->drawPixmap(offset, source);
}
