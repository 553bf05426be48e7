/*
 * Builds small vector shapes and paints symbols from them with a caller's QPainter, in the
 * coordinates that painter currently has. drop and heart only return paths, while the draw
 * functions choose pens and brushes and paint at once. Where a function moves or rotates the
 * painter, it saves and restores it around that step. The other drawing leaves its last pen and
 * brush set, so callers must set their own before they draw on. Within a symbol the order of calls
 * is the stacking order.
 */
#include "Shapes.h"

#include <QPainter>

#include <array>

namespace Shapes {

namespace {

// The hand shapes below are drawn small and scaled to her proportions here.
constexpr qreal handScale = 1.35;

QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Turns a line into a closed outline that can be filled or united with other shapes. The round
// caps reach half the width beyond both end points, so a finger of width 2.1 ends 1.05 past its
// last point.
QPainterPath capsule(QPointF from, QPointF to, qreal width)
{
    QPainterPath line;
    line.moveTo(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

// Symbols float over the picture: a white rim keeps them readable on hair and on the sky alike.
void drawWithRim(QPainter &painter, const QPainterPath &path, const QColor &colour, qreal width)
{
    painter.setBrush(Qt::NoBrush);
    // The rim has to be painted first, because the coloured stroke then covers its middle. Being 2
    // units wider, it shows 1 unit on either side.
    painter.setPen(roundPen(QColor(255, 255, 255, 230), width + 2.0));
    painter.drawPath(path);
    painter.setPen(roundPen(colour, width));
    painter.drawPath(path);
}

} // namespace

QPainterPath drop(QPointF tip, qreal radius)
{
    // The centre lies 2.1 radii below the tip, which makes the whole drop 3.1 radii high: with a
    // radius of 2 it reaches 6.2 below its tip.
    const QPointF centre = tip + QPointF(0, radius * 2.1);
    QPainterPath path;
    path.moveTo(tip);
    path.cubicTo(tip + QPointF(radius * 0.3, radius * 0.8), centre + QPointF(radius, -radius * 0.6),
                 centre + QPointF(radius, 0));
    // Qt counts positive angles counter-clockwise, so -180 from the right-hand point runs
    // clockwise through the bottom to the left one. A positive sweep would cut across the top of
    // the bulb.
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2), 0, -180);
    path.cubicTo(centre + QPointF(-radius, -radius * 0.6), tip + QPointF(-radius * 0.3, radius * 0.8), tip);
    path.closeSubpath();
    return path;
}

QPainterPath heart(QPointF centre, qreal size)
{
    // All offsets are fractions of half the size: the point sits s below the centre, the notch s /
    // 2 above it, and the curves join at s to either side. The two halves use mirrored control
    // points, so a change to one needs the same change in the other.
    const qreal s = size / 2;
    const QPointF bottom = centre + QPointF(0, s);
    QPainterPath path;
    path.moveTo(bottom);
    path.cubicTo(centre + QPointF(-s * 0.4, s * 0.6), centre + QPointF(-s * 1.1, 0), centre + QPointF(-s, -s * 0.45));
    path.cubicTo(centre + QPointF(-s * 0.9, -s * 1.1), centre + QPointF(-s * 0.1, -s * 1.1),
                 centre + QPointF(0, -s * 0.5));
    path.cubicTo(centre + QPointF(s * 0.1, -s * 1.1), centre + QPointF(s * 0.9, -s * 1.1),
                 centre + QPointF(s, -s * 0.45));
    path.cubicTo(centre + QPointF(s * 1.1, 0), centre + QPointF(s * 0.4, s * 0.6), bottom);
    path.closeSubpath();
    return path;
}

void drawHand(QPainter &painter, QPointF palm, qreal degrees, Hand hand, int side, const QColor &fill,
              const QColor &line)
{
    painter.save();
    painter.translate(palm);
    painter.rotate(degrees);
    // The painter applies the last transform first, so the hand is mirrored and scaled about its
    // own palm before it is turned and moved. The angle therefore turns clockwise on screen for
    // either side, rather than being mirrored along with the thumb.
    painter.scale(side * handScale, handScale);
    QPainterPath shape;
    QPainterPath creases;
    if (hand == Hand::Fist) {
        shape.addRoundedRect(QRectF(-4.6, -4.2, 9.2, 8.4), 3.6, 3.6);
        // Uniting the thumb with the fist removes the edges inside, so the later stroke follows
        // one common outline.
        shape = shape.united(capsule(QPointF(-4.2, 1.6), QPointF(-1.0, -0.8), 3.0));
        creases.moveTo(-1.4, -4.1);
        creases.lineTo(-1.4, -2.2);
        creases.moveTo(1.5, -4.1);
        creases.lineTo(1.5, -2.2);
        creases.moveTo(-3.8, -0.6);
        creases.quadTo(-1.5, 0.4, 0.6, -1.2);
    } else {
        shape.addRoundedRect(QRectF(-4, -2.5, 8, 7.5), 3, 3);
        const std::array<qreal, 4> lengths { 5.4, 6.6, 6.2, 4.9 };
        for (int finger = 0; finger < 4; ++finger) {
            // Fingers stand 2.05 apart but are 2.1 wide, so neighbours overlap slightly and merge
            // into one shape. Their centres are -3, -0.95, 1.1 and 3.15.
            const qreal x = -3 + finger * 2.05;
            shape = shape.united(capsule(QPointF(x, 0), QPointF(x, -lengths[finger] - 0.8), 2.1));
        }
        shape = shape.united(capsule(QPointF(-3, 3), QPointF(-6.2, -0.8), 2.4));
        for (int gap = 0; gap < 3; ++gap) {
            // Each crease lies midway between two fingers, for example -1.97 between -3 and -0.95,
            // and marks the gap that the union has closed.
            const qreal x = -1.97 + gap * 2.05;
            creases.moveTo(x, -2.6);
            creases.lineTo(x, -4.4);
        }
    }
    // The painter's scale also widens pens, so the width is divided by it beforehand: 0.9 / 1.35
    // is about 0.67, which comes out as 0.9 again.
    painter.setPen(roundPen(line, 0.9 / handScale));
    painter.setBrush(fill);
    painter.drawPath(shape);
    painter.setPen(roundPen(line, 0.55 / handScale));
    // Without this the fill colour would also flood the area under the curved crease of the fist.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(creases);
    painter.restore();
}

void drawNote(QPainter &painter, QPointF centre, qreal degrees)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(degrees);
    const QRectF paper(-12, -8.5, 24, 17);
    painter.setPen(roundPen(QColor(186, 152, 82), 0.9));
    painter.setBrush(QColor(255, 244, 168));
    painter.drawRect(paper);
    painter.setPen(roundPen(QColor(160, 150, 200), 0.7));
    // The line at y = 3 stops at x = 2.5 instead of 8.5, like the short last line of a paragraph.
    for (const qreal y : { -4.0, -0.5, 3.0 })
        painter.drawLine(QPointF(-8.5, y), QPointF(y > 2 ? 2.5 : 8.5, y));
    painter.restore();
}

void drawSparkle(QPainter &painter, QPointF centre, qreal radius)
{
    // The control points lie this close to the centre on the diagonals, which pulls the four sides
    // inwards. A larger factor makes a fatter star; at 0.5 the sides would be straight.
    const qreal waist = radius * 0.28;
    QPainterPath star;
    star.moveTo(centre + QPointF(0, -radius));
    star.quadTo(centre + QPointF(waist, -waist), centre + QPointF(radius, 0));
    star.quadTo(centre + QPointF(waist, waist), centre + QPointF(0, radius));
    star.quadTo(centre + QPointF(-waist, waist), centre + QPointF(-radius, 0));
    star.quadTo(centre + QPointF(-waist, -waist), centre + QPointF(0, -radius));
    painter.setPen(roundPen(QColor(232, 168, 58), 0.7));
    painter.setBrush(QColor(255, 238, 140));
    painter.drawPath(star);
}

void drawTwinkle(QPainter &painter, QPointF centre, qreal radius)
{
    painter.setPen(roundPen(QColor(255, 250, 220, 220), 0.6));
    painter.drawLine(centre - QPointF(radius, 0), centre + QPointF(radius, 0));
    painter.drawLine(centre - QPointF(0, radius), centre + QPointF(0, radius));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 252, 230));
    painter.drawEllipse(centre, radius * 0.35, radius * 0.35);
}

void drawQuestionMark(QPainter &painter, QPointF centre)
{
    QPainterPath hook;
    hook.moveTo(centre + QPointF(-3.6, -3.8));
    hook.cubicTo(centre + QPointF(-3.6, -8.6), centre + QPointF(4, -9), centre + QPointF(4, -4));
    hook.cubicTo(centre + QPointF(4, -0.5), centre + QPointF(0, -0.4), centre + QPointF(0, 3.2));
    const QColor coral(236, 100, 104);
    drawWithRim(painter, hook, coral, 2.4);
    QPainterPath dot;
    dot.addEllipse(centre + QPointF(0, 7.2), 1.4, 1.4);
    painter.setPen(roundPen(QColor(255, 255, 255, 230), 2.0));
    painter.setBrush(coral);
    painter.drawPath(dot);
}

void drawMusicNote(QPainter &painter, QPointF centre)
{
    const QColor violet(118, 104, 208);
    QPainterPath stem;
    stem.moveTo(centre + QPointF(2.2, 5));
    stem.lineTo(centre + QPointF(2.2, -7));
    stem.quadTo(centre + QPointF(3.2, -3.2), centre + QPointF(6.4, -2.2));
    drawWithRim(painter, stem, violet, 1.2);
    painter.save();
    // Moving the origin to the note's head first lets the rotation tilt the ellipse about its own
    // centre. Drawn after the stem, the head covers the stem's foot.
    painter.translate(centre + QPointF(0, 5.4));
    painter.rotate(-22);
    painter.setPen(roundPen(QColor(255, 255, 255, 230), 1.4));
    painter.setBrush(violet);
    painter.drawEllipse(QPointF(0, 0), 2.8, 2.0);
    painter.restore();
}

void drawHeart(QPainter &painter, QPointF centre, qreal size)
{
    painter.setPen(roundPen(QColor(255, 255, 255, 230), 1.6));
    painter.setBrush(QColor(255, 112, 142));
    painter.drawPath(heart(centre, size));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(centre + QPointF(-size * 0.22, -size * 0.2), size * 0.1, size * 0.08);
}

void drawLetterZ(QPainter &painter, QPointF topLeft, qreal size)
{
    QPainterPath z;
    z.moveTo(topLeft);
    z.lineTo(topLeft + QPointF(size, 0));
    z.lineTo(topLeft + QPointF(0, size));
    z.lineTo(topLeft + QPointF(size, size));
    // The floor keeps small letters legible: size 5 would give a width of 1.0 and gets 1.2, while
    // size 10 gives 2.0. The dark stroke beneath is 1.6 wider and so shows 0.8 on either side.
    const qreal width = qMax(1.2, size * 0.2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(QColor(84, 86, 150), width + 1.6));
    painter.drawPath(z);
    painter.setPen(roundPen(QColor(240, 242, 255), width));
    painter.drawPath(z);
}

} // namespace Shapes
