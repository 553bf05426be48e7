/*
 * Draws the spread's figure from the card positions in the spread table, so the lines and circles
 * follow the places. Only the triangle corners and the centre are named here, as deck positions.
 */
#include "HexagramView.h"

#include "CardPictures.h"
#include "TarotSpread.h"

#include "platform/forms/Twips.h"

#include <QPainter>

#include <cmath>

namespace {

QPointF centreOf(int deckPosition)
{
    // The optional is read without a test, so the position must be one of the seven in the spread.
    const QPoint topLeft = Twips::toPixels(spreadPlaceOf(deckPosition)->cardPosition);
    return QPointF(topLeft) + QPointF(cardPictureSize.width() / 2.0, cardPictureSize.height() / 2.0);
}

} // namespace

HexagramView::HexagramView(QWidget *table)
    : QWidget(table)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The rectangle is copied once, so the table must already have its final size.
    setGeometry(table->rect());
    hide();
}

void HexagramView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(QColor(0xFF, 0xD7, 0x40), 2));
    const int triangles[2][3] = { { 7, 8, 9 }, { 16, 17, 18 } };
    for (const auto &triangle : triangles) {
        for (int i = 0; i < 3; ++i)
            painter.drawLine(centreOf(triangle[i]), centreOf(triangle[(i + 1) % 3]));
    }

    painter.setPen(QPen(QColor(0x60, 0xE0, 0xFF), 1));
    // Half the diagonal of a 48 by 70 card is about 42.4, so a radius of about 45.4 clears its
    // corners.
    const double placeRadius = std::hypot(cardPictureSize.width(), cardPictureSize.height()) / 2.0 + 3;
    for (const SpreadPlace &place : spreadPlaces())
        painter.drawEllipse(centreOf(place.deckPosition), placeRadius, placeRadius);

    const QPointF centre = centreOf(19);
    // The outer circle passes through the centre of the farthest place, position 18, which lies
    // 1800 twips below the centre.
    double outer = 0;
    for (const SpreadPlace &place : spreadPlaces())
        outer = std::max(
            outer,
            std::hypot(centreOf(place.deckPosition).x() - centre.x(), centreOf(place.deckPosition).y() - centre.y()));
    painter.drawEllipse(centre, outer, outer);
}
