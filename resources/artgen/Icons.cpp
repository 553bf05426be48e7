/*
 * Paints the small pictures of the panel in code and returns them as images. drawPanelPicture()
 * looks up the painting function by the picture's name, paints the cream tile and then the motif
 * at several times the final size, and scales the result down smoothly. The painting functions
 * work in the picture's own units, with the 32-unit icons centred on x = 16, and know nothing of
 * the scale. They share one painter and leave their last pen and brush in it, so what is painted
 * next has to set its own.
 */
#include "Icons.h"

#include "Shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Pictures are painted this many times larger in both directions, so 4 x 4 painted pixels go into
// one final pixel. The drawing code doesn't depend on the number; a larger one costs memory and
// time.
constexpr int supersample = 4;

const QColor ink(70, 56, 64);

QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Fills and outlines in one call. The outline is centred on the path, so half its width lies
// outside: a width of 1.1 adds 0.55 on every side.
void fillShape(QPainter &painter, const QPainterPath &path, const QBrush &fill, const QColor &line, qreal width = 1.1)
{
    painter.setPen(roundPen(line, width));
    painter.setBrush(fill);
    painter.drawPath(path);
}

// Top and bottom are painter coordinates, not fractions of a shape, so they should match the
// extent of what is filled. Beyond them the end colours continue.
QLinearGradient verticalGradient(qreal top, qreal bottom, const QColor &from, const QColor &to)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

// The square cream tile every icon sits on, with a soft raised edge.
void drawTile(QPainter &painter, QSizeF size)
{
    const QRectF area(QPointF(0, 0), size);
    // This fill has to cover the whole tile, because the image underneath starts with undefined
    // pixels.
    painter.fillRect(area, verticalGradient(0, size.height(), QColor(255, 251, 242), QColor(238, 226, 212)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    painter.drawLine(QPointF(1, 1.5), QPointF(size.width() - 2, 1.5));
    painter.drawLine(QPointF(1.5, 1), QPointF(1.5, size.height() - 2));
    painter.setPen(QPen(QColor(214, 198, 184), 1));
    painter.drawLine(QPointF(2, size.height() - 1.5), QPointF(size.width() - 1, size.height() - 1.5));
    painter.drawLine(QPointF(size.width() - 1.5, 2), QPointF(size.width() - 1.5, size.height() - 1));
    painter.setPen(QPen(QColor(170, 146, 130), 1));
    // The border comes last to cover the ends of the light and dark edge lines. The brush is still
    // off, otherwise this would paint over the tile.
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
}

void drawPanelButton(QPainter &painter)
{
    const std::array colours { QColor(244, 124, 124), QColor(252, 206, 96), QColor(124, 196, 160),
                               QColor(118, 170, 232) };
    // The squares go left to right, then down, 8 apart: i = 3 is column 1, row 1, at (17.5, 15).
    // The bound has to match the number of colours.
    for (int i = 0; i < 4; ++i) {
        // Only the lower 19 rows show below the window's top edge.
        const QRectF square(9.5 + (i % 2) * 8, 7 + (i / 2) * 8, 7, 7);
        QPainterPath path;
        path.addRoundedRect(square, 2, 2);
        fillShape(painter, path, colours[i], colours[i].darker(150), 0.9);
    }
}

QPainterPath pocketShape()
{
    QPainterPath path;
    path.moveTo(6.5, 10);
    path.lineTo(25.5, 10);
    path.lineTo(25.5, 21);
    path.cubicTo(25.5, 25.5, 20.5, 27.5, 16, 29);
    path.cubicTo(11.5, 27.5, 6.5, 25.5, 6.5, 21);
    path.closeSubpath();
    return path;
}

void drawPocketFront(QPainter &painter)
{
    const QColor denim(122, 162, 214);
    fillShape(painter, pocketShape(), verticalGradient(10, 29, denim.lighter(112), denim.darker(112)),
              QColor(58, 88, 140));
    QPen stitch(QColor(255, 226, 150), 0.8, Qt::DashLine, Qt::FlatCap);
    // Dash lengths count in pen widths: at a width of 0.8, 1.6 and 1.4 give stitches of 1.28 with
    // gaps of 1.12.
    stitch.setDashPattern({ 1.6, 1.4 });
    painter.setPen(stitch);
    painter.setBrush(Qt::NoBrush);
    QPainterPath seam;
    seam.moveTo(8.5, 13.5);
    seam.lineTo(23.5, 13.5);
    seam.moveTo(8.5, 15.5);
    seam.lineTo(8.5, 20.6);
    seam.cubicTo(8.5, 24, 12, 25.6, 16, 26.8);
    seam.cubicTo(20, 25.6, 23.5, 24, 23.5, 20.6);
    seam.lineTo(23.5, 15.5);
    painter.drawPath(seam);
}

void drawPocketEmpty(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 74, 110));
    // The dark opening reaches from y 8.6 to 11.6, but the pocket front starts at 10 and is
    // painted over it, so just a thin strip remains above the edge.
    painter.drawRoundedRect(QRectF(7, 8.6, 18, 3), 1.5, 1.5);
    drawPocketFront(painter);
}

void drawPocketFull(QPainter &painter)
{
    painter.save();
    painter.translate(16, 9);
    painter.rotate(-10);
    // The paper is laid out around (16, 9) and reaches from about y 1.5 to 15.5. The pocket front,
    // painted after the rotation is undone, hides the part below 10, so the sheet looks tucked in.
    const QRectF paper(-6.5, -7.5, 13, 14);
    painter.setPen(roundPen(QColor(150, 140, 120), 0.9));
    painter.setBrush(QColor(255, 253, 246));
    painter.drawRect(paper);
    painter.setPen(roundPen(QColor(120, 150, 220), 0.8));
    for (const qreal y : { -4.5, -2.0, 0.5 })
        painter.drawLine(QPointF(-4, y), QPointF(4, y));
    painter.restore();
    drawPocketFront(painter);
    Shapes::drawSparkle(painter, QPointF(26, 5.5), 3.2);
}

// The card is drawn around its own middle, so degrees turns it in place about centre. With face
// false it gets just the gold frame, without star and moon.
void drawCard(QPainter &painter, QPointF centre, qreal degrees, bool face)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(degrees);
    QPainterPath card;
    card.addRoundedRect(QRectF(-7, -11, 14, 22), 1.8, 1.8);
    const QColor violet(118, 86, 190);
    fillShape(painter, card, verticalGradient(-11, 11, violet.lighter(120), violet.darker(130)), QColor(70, 46, 120));
    painter.setPen(QPen(QColor(246, 206, 104), 0.9));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(-5.2, -9.2, 10.4, 18.4), 1, 1);
    if (face) {
        QPainterPath star;
        // Ten corners 36 degrees apart, clockwise from the top, alternate between radius 4.6 and
        // 2.0 and make five points. The star is shifted down by 1.5, which puts the first corner
        // at (0, -3.1), clear of the moon, whose lower edge is at -4.
        for (int point = 0; point < 10; ++point) {
            const qreal radius = point % 2 ? 2.0 : 4.6;
            const QPointF p(radius * std::sin(point * std::numbers::pi / 5),
                            -radius * std::cos(point * std::numbers::pi / 5) + 1.5);
            point == 0 ? star.moveTo(p) : star.lineTo(p);
        }
        star.closeSubpath();
        fillShape(painter, star, QColor(255, 226, 110), QColor(214, 150, 40), 0.7);
        QPainterPath moon;
        moon.addEllipse(QPointF(0, -6), 2, 2);
        QPainterPath bite;
        bite.addEllipse(QPointF(1.1, -6.6), 1.7, 1.7);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 246, 200));
        // Cutting the second circle, offset up and to the right, out of the first leaves a
        // crescent.
        painter.drawPath(moon.subtracted(bite));
    }
    painter.restore();
}

void drawTarot(QPainter &painter)
{
    // The plain card goes first, so that the one with the star overlaps it.
    drawCard(painter, QPointF(19.5, 16.5), 14, false);
    drawCard(painter, QPointF(13.5, 16), -8, true);
}

void drawComposer(QPainter &painter)
{
    QPainterPath note;
    note.moveTo(5, 6);
    note.lineTo(24, 6);
    note.lineTo(24, 21);
    note.lineTo(18, 27);
    note.lineTo(5, 27);
    note.closeSubpath();
    fillShape(painter, note, verticalGradient(6, 27, QColor(255, 240, 150), QColor(252, 220, 110)),
              QColor(182, 146, 60));
    QPainterPath fold;
    fold.moveTo(24, 21);
    fold.lineTo(18.5, 21.5);
    fold.lineTo(18, 27);
    fold.closeSubpath();
    fillShape(painter, fold, QColor(236, 196, 90), QColor(182, 146, 60), 0.9);
    painter.setPen(roundPen(QColor(204, 150, 96), 0.9));
    // The lowest line stops at x 15 instead of 20.5 to stay clear of the pencil's point.
    for (const qreal y : { 11.0, 15.0, 19.0 })
        painter.drawLine(QPointF(8, y), QPointF(y > 18 ? 15 : 20.5, y));

    painter.save();
    // The pencil is built upright with its point at the bottom, (0, 8.5). The turn by 40 degrees
    // swings it to the lower left, where it lands at about (16.5, 23.5) on the note.
    painter.translate(22, 17);
    painter.rotate(40);
    QPainterPath body;
    body.addRect(QRectF(-2.2, -11, 4.4, 15));
    fillShape(painter, body, QColor(255, 160, 90), QColor(170, 90, 50), 0.9);
    QPainterPath eraser;
    eraser.addRoundedRect(QRectF(-2.2, -14, 4.4, 3.2), 1, 1);
    fillShape(painter, eraser, QColor(250, 150, 170), QColor(170, 90, 100), 0.9);
    QPainterPath tip;
    tip.moveTo(-2.2, 4);
    tip.lineTo(0, 8.5);
    tip.lineTo(2.2, 4);
    tip.closeSubpath();
    fillShape(painter, tip, QColor(248, 222, 180), QColor(170, 120, 80), 0.9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(0, 7.6), 0.8, 0.9);
    painter.restore();
}

void drawCalculator(QPainter &painter)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(7, 3.5, 18, 25.5), 3, 3);
    fillShape(painter, body, verticalGradient(3.5, 29, QColor(150, 196, 230), QColor(96, 146, 196)),
              QColor(52, 86, 130));
    QPainterPath display;
    display.addRoundedRect(QRectF(9.5, 6, 13, 6), 1.2, 1.2);
    fillShape(painter, display, QColor(206, 236, 196), QColor(60, 96, 80), 0.8);
    painter.setPen(roundPen(QColor(60, 96, 80), 0.9));
    painter.drawLine(QPointF(15.5, 9), QPointF(20.5, 9));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Keys repeat every 4.5 across and 4.6 down. The last one starts at (18.6, 23.2) and
            // ends at (22.2, 26.6), inside the body, which reaches to (25, 29).
            const QRectF key(9.6 + column * 4.5, 14 + row * 4.6, 3.6, 3.4);
            const bool equals = row == 2 && column == 2;
            QPainterPath path;
            path.addRoundedRect(key, 1, 1);
            fillShape(painter, path, equals ? QColor(255, 150, 96) : QColor(255, 252, 246),
                      equals ? QColor(176, 90, 50) : QColor(70, 100, 140), 0.7);
        }
    }
}

void drawCalendar(QPainter &painter)
{
    QPainterPath page;
    page.addRoundedRect(QRectF(4.5, 6.5, 23, 21.5), 2, 2);
    fillShape(painter, page, QColor(255, 255, 252), QColor(140, 120, 120));
    QPainterPath header;
    header.addRoundedRect(QRectF(4.5, 6.5, 23, 6), 2, 2);
    // The rectangle squares off the header's lower corners while the upper ones stay round. The
    // two shapes overlap, and the default odd-even fill would leave the overlap empty, hence
    // simplified() below.
    header.addRect(QRectF(4.5, 9.5, 23, 3));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(236, 96, 96));
    painter.drawPath(header.simplified());
    painter.setPen(roundPen(QColor(140, 120, 120), 1.1));
    painter.setBrush(Qt::NoBrush);
    // The header has covered the inner half of the page's outline, so the outline is drawn once
    // more on top.
    painter.drawRoundedRect(QRectF(4.5, 6.5, 23, 21.5), 2, 2);
    for (const qreal x : { 11.0, 21.0 }) {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(x - 1.2, 3.5, 2.4, 5.5), 1.2, 1.2);
        fillShape(painter, ring, QColor(120, 110, 120), QColor(70, 60, 70), 0.7);
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const QPointF dot(8.8 + column * 4.8, 16 + row * 4.2);
            painter.setPen(Qt::NoPen);
            painter.setBrush(column == 0 ? QColor(232, 120, 120) : QColor(150, 150, 170));
            painter.drawRect(QRectF(dot - QPointF(1.2, 1.1), QSizeF(2.4, 2.2)));
        }
    }
    painter.setPen(roundPen(QColor(236, 80, 90), 1.1));
    painter.setBrush(Qt::NoBrush);
    // The ring is centred on the day in column 2, row 1: 8.8 + 2 * 4.8 = 18.4 and 16 + 4.2 = 20.2.
    // It has to move along if the grid changes.
    painter.drawEllipse(QPointF(18.4, 20.2), 2.8, 2.5);
}

// All distances are fractions of the height and of half the width, so one shape serves for
// different sizes. The left side curves in more than the right, which gives the tip a flicker.
QPainterPath flame(QPointF base, qreal width, qreal height)
{
    const qreal w = width / 2;
    QPainterPath path;
    path.moveTo(base.x(), base.y() - height);
    path.cubicTo(base.x() + w * 0.2, base.y() - height * 0.7, base.x() + w * 1.4, base.y() - height * 0.5, base.x() + w,
                 base.y() - height * 0.15);
    // The ends lie 0.15 of the height above the base and the control points 0.05 below it. Halfway
    // along, that is -0.15 * 0.25 + 0.05 * 0.75 = 0, so the lowest point rests exactly on the
    // base.
    path.cubicTo(base.x() + w * 0.8, base.y() + height * 0.05, base.x() - w * 0.8, base.y() + height * 0.05,
                 base.x() - w, base.y() - height * 0.15);
    path.cubicTo(base.x() - w * 1.3, base.y() - height * 0.45, base.x() - w * 0.5, base.y() - height * 0.6,
                 base.x() - w * 0.1, base.y() - height * 0.82);
    path.cubicTo(base.x() + w * 0.1, base.y() - height * 0.9, base.x(), base.y() - height * 0.95, base.x(),
                 base.y() - height);
    path.closeSubpath();
    return path;
}

// Two flames, the pale one inside the red one, both scaled by height. A height of 19 puts the
// outer tip at y 8.5, one of 25 at y 2.5, close to the tile's upper edge.
void drawFlame(QPainter &painter, qreal height)
{
    QRadialGradient fire(QPointF(16, 26), height);
    fire.setColorAt(0, QColor(255, 200, 80));
    fire.setColorAt(1, QColor(236, 80, 50));
    fillShape(painter, flame(QPointF(16, 27.5), height * 0.72, height), fire, QColor(176, 56, 40));
    fillShape(painter, flame(QPointF(16, 27), height * 0.36, height * 0.55), QColor(255, 236, 140),
              QColor(255, 190, 80), 0.7);
}

void drawBurn(QPainter &painter)
{
    drawFlame(painter, 19);
}

void drawBurning(QPainter &painter)
{
    drawFlame(painter, 25);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 176, 60));
    for (const QPointF spark : { QPointF(7, 10), QPointF(25.5, 7), QPointF(26, 16), QPointF(6, 19) })
        painter.drawEllipse(spark, 1.1, 1.1);
}

// Builds the arrow along the +y axis from the origin and then moves it into place. The head takes
// up the last stretch, as long as the shaft is wide, and spreads to 2.4 times that width. The
// distance between the ends must be greater than width, or the shaft would run backwards.
QPainterPath arrow(QPointF tail, QPointF head, qreal width)
{
    const QLineF line(tail, head);
    QPainterPath path;
    path.moveTo(-width / 2, 0);
    path.lineTo(width / 2, 0);
    path.lineTo(width / 2, line.length() - width);
    path.lineTo(width * 1.2, line.length() - width);
    path.lineTo(0, line.length());
    path.lineTo(-width * 1.2, line.length() - width);
    path.lineTo(-width / 2, line.length() - width);
    path.closeSubpath();
    // Turns the local +y axis onto the tail-to-head direction.
    QTransform place;
    place.translate(tail.x(), tail.y());
    // A turn by angle a takes (0, 1) to (-sin a, cos a), hence the negated dx as first argument.
    // Straight down gives 0; from (17, 14) to (27, 3) it is atan2(-10, -11), about -138 degrees,
    // which points up and to the right.
    place.rotateRadians(std::atan2(-line.dx(), line.dy()));
    return place.map(path);
}

void drawBox(QPainter &painter)
{
    const QColor cardboard(222, 176, 118);
    QPainterPath front;
    front.addRect(QRectF(6, 15, 20, 13));
    fillShape(painter, front, verticalGradient(15, 28, cardboard, cardboard.darker(112)), QColor(140, 96, 56));
    QPainterPath left;
    left.moveTo(6, 15);
    left.lineTo(2.5, 11.5);
    left.lineTo(9.5, 11.5);
    left.lineTo(13, 15);
    left.closeSubpath();
    // Maps x to 32 - x, a reflection about the icon's middle: the corner at 2.5 goes to 29.5.
    QPainterPath right = QTransform(-1, 0, 0, 1, 32, 0).map(left);
    fillShape(painter, left, cardboard.lighter(108), QColor(140, 96, 56), 0.9);
    fillShape(painter, right, cardboard.lighter(108), QColor(140, 96, 56), 0.9);
    painter.setPen(roundPen(QColor(170, 124, 76), 0.9));
    painter.drawLine(QPointF(11, 21.5), QPointF(21, 21.5));
}

void drawKeep(QPainter &painter)
{
    drawBox(painter);
    // Painted after the box, so the arrow passes in front of its edge at y 15 and ends at 19,
    // above the tape line at 21.5.
    fillShape(painter, arrow(QPointF(16, 2.5), QPointF(16, 19), 4.4), QColor(118, 196, 132), QColor(52, 120, 70));
}

void drawPeek(QPainter &painter)
{
    QPainterPath page;
    page.addRect(QRectF(4.5, 3.5, 15, 19));
    fillShape(painter, page, QColor(255, 255, 252), QColor(140, 130, 130), 0.9);
    painter.setPen(roundPen(QColor(170, 170, 200), 0.8));
    for (const qreal y : { 7.5, 10.5, 13.5 })
        painter.drawLine(QPointF(7, y), QPointF(17, y));
    painter.setPen(roundPen(QColor(140, 88, 56), 4.0));
    // The handle comes before the lens, so the rim covers its inner end. The glass is slightly
    // transparent and lets the page show through.
    painter.drawLine(QPointF(21, 21), QPointF(27.5, 27.5));
    QRadialGradient glass(QPointF(14.5, 14.5), 8);
    glass.setColorAt(0, QColor(236, 248, 255, 220));
    glass.setColorAt(1, QColor(160, 210, 240, 220));
    painter.setPen(roundPen(QColor(90, 96, 120), 2.4));
    painter.setBrush(glass);
    painter.drawEllipse(QPointF(16, 16), 7, 7);
    painter.setPen(roundPen(QColor(255, 255, 255), 1.2));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. This
    // one runs from 100 to 170 degrees, a glint at the upper left.
    painter.drawArc(QRectF(11.5, 11.5, 9, 9), 100 * 16, 70 * 16);
}

void drawExtract(QPainter &painter)
{
    const QColor parcel(196, 150, 214);
    QPainterPath box;
    box.addRoundedRect(QRectF(4.5, 14, 17, 14), 1.5, 1.5);
    fillShape(painter, box, verticalGradient(14, 28, parcel, parcel.darker(115)), QColor(112, 72, 130));
    painter.setPen(QPen(QColor(255, 214, 110), 2.2));
    painter.drawLine(QPointF(13, 14.5), QPointF(13, 27.5));
    painter.drawLine(QPointF(5, 21), QPointF(21, 21));
    fillShape(painter, arrow(QPointF(17, 14), QPointF(27, 3), 4.0), QColor(118, 196, 132), QColor(52, 120, 70));
}

void drawRoundButton(QPainter &painter, const QColor &colour)
{
    // The light colour is centred up and to the left of the button's middle at (16, 16), which
    // makes it look domed.
    QRadialGradient face(QPointF(13, 11), 15);
    face.setColorAt(0, colour.lighter(130));
    face.setColorAt(1, colour.darker(110));
    painter.setPen(roundPen(colour.darker(170), 1.1));
    painter.setBrush(face);
    painter.drawEllipse(QPointF(16, 16), 11.5, 11.5);
}

void drawExit(QPainter &painter)
{
    drawRoundButton(painter, QColor(234, 96, 96));
    painter.setPen(roundPen(Qt::white, 2.4));
    painter.setBrush(Qt::NoBrush);
    // The negative span runs clockwise from 60 degrees round to 120, which leaves a gap of 60
    // degrees at the top for the upright bar.
    painter.drawArc(QRectF(10, 10.5, 12, 12), 60 * 16, -300 * 16);
    painter.drawLine(QPointF(16, 8.5), QPointF(16, 15.5));
}

void drawRestart(QPainter &painter)
{
    drawRoundButton(painter, QColor(96, 184, 120));
    painter.setPen(roundPen(Qt::white, 2.4));
    painter.setBrush(Qt::NoBrush);
    // Runs counterclockwise from 70 degrees to 360, leaving the upper right quarter mostly open.
    // The arrowhead sits at the 70 degree end and points right, so the arrow reads as clockwise.
    painter.drawArc(QRectF(10, 10, 12, 12), 70 * 16, 290 * 16);
    QPainterPath head;
    head.moveTo(17, 6.8);
    head.lineTo(21.6, 10.4);
    head.lineTo(16.2, 12.4);
    head.closeSubpath();
    painter.setPen(roundPen(Qt::white, 1.2));
    painter.setBrush(Qt::white);
    painter.drawPath(head);
}

// Pairs a picture with the function that paints it. The picture is held by reference, so it has to
// outlive the entry.
struct IconArt {
    const ResourceNames::Picture &picture;
    void (*paint)(QPainter &);
};

} // namespace

// Returns the picture at scale times its size, or a null image if no entry has its name, so
// callers have to check for that. Scale should be at least 1, as 0 gives an empty image.
QImage drawPanelPicture(const ResourceNames::Picture &picture, int scale)
{
    using namespace ResourceNames;
    // A new icon needs a row here as well as its painting function. The first row with a matching
    // name wins.
    const std::array arts { IconArt { panelButton, drawPanelButton }, IconArt { pocketEmpty, drawPocketEmpty },
                            IconArt { pocketFull, drawPocketFull },   IconArt { tarotIcon, drawTarot },
                            IconArt { composerIcon, drawComposer },   IconArt { calculatorIcon, drawCalculator },
                            IconArt { calendarIcon, drawCalendar },   IconArt { burnIcon, drawBurn },
                            IconArt { burningIcon, drawBurning },     IconArt { keepIcon, drawKeep },
                            IconArt { peekIcon, drawPeek },           IconArt { extractIcon, drawExtract },
                            IconArt { exitIcon, drawExit },           IconArt { restartIcon, drawRestart } };
    for (const IconArt &art : arts) {
        if (art.picture.name() != picture.name())
            continue;
        // For a 32 x 32 picture at scale 2 this is 256 x 256, reduced to 64 x 64 at the end. The
        // painter is scaled by the same factor, so the art keeps its small units.
        QImage large(picture.size * supersample * scale, QImage::Format_RGB32);
        QPainter painter(&large);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(supersample * scale, supersample * scale);
        drawTile(painter, picture.size);
        art.paint(painter);
        // Ends painting before the image is read for scaling.
        painter.end();
        return large.scaled(picture.size * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB888);
    }
    return {};
}
