/*
 * Paints one pose of the character with QPainter, layer over layer, in the coordinates of a 132 x
 * 132 cell. The order of the calls decides what hides what: back hair and neck, body, face and
 * front hair, arms, a tint for the scene, then the symbols around her. The head is painted in two
 * passes under one transform, so both tilt and dip together with the body between them. Mirrored
 * parts are built for one side and mapped to the other. Pen and brush live in the shared painter
 * and stay as the last step left them.
 */
#include "Figure.h"

#include "Face.h"
#include "Ink.h"
#include "Shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

using namespace Ink;

namespace {

// The head turns about the base of her neck.
const QPointF neckBase(60, 90);
// The shoulders sit a little below the head's own coordinates, leaving her some neck.
constexpr qreal bodyDrop = 2.5;

// Crown and fringe in one piece; the fringe ends in pointed locks swept away from a parting left of centre.
QPainterPath fringe()
{
    // Starts at the left temple, goes over the top of the head at y 12.5 to the right temple, then
    // back up to (83.5, 36), where the locks begin. From there the locks run right to left, so
    // their order in the array matters.
    QPainterPath path;
    path.moveTo(30.5, 62);
    path.cubicTo(25, 34, 40, 12.5, 60, 12.5);
    path.cubicTo(80, 12.5, 95, 34, 89.5, 62);
    path.cubicTo(88, 52, 86.5, 44, 83.5, 36);

    // A lock hangs from the point where the one before it ended: tip is its low end, valley the
    // notch where the next lock starts. Tips lie between y 42 and 44.5, valleys between 30 and 36.
    struct Lock {
        QPointF tip;
        QPointF valley;
    };
    const std::array locks { Lock { { 81.5, 44 }, { 76, 33 } }, Lock { { 71.5, 43 }, { 66, 31.5 } },
                             Lock { { 61, 42 }, { 55.5, 30 } }, Lock { { 49, 42.5 }, { 45.5, 32 } },
                             Lock { { 39, 44.5 }, { 37, 36 } } };
    QPointF from = path.currentPosition();
    for (const Lock &lock : locks) {
        // Both control points sit low, near the tip's height, which makes the lock full at first
        // and pointed at the end. For the first lock, from (83.5, 36) to tip (81.5, 44), down is
        // (83.2, 42); on the way up to valley (76, 33), up is (77.925, 41.8).
        const QPointF down(from.x() + (lock.tip.x() - from.x()) * 0.15, from.y() + (lock.tip.y() - from.y()) * 0.75);
        const QPointF up(lock.valley.x() + (lock.tip.x() - lock.valley.x()) * 0.35,
                         lock.valley.y() + (lock.tip.y() - lock.valley.y()) * 0.8);
        path.quadTo(down, lock.tip);
        path.quadTo(up, lock.valley);
        from = lock.valley;
    }
    path.cubicTo(34, 44, 31.5, 52, 30.5, 62);
    path.closeSubpath();
    return path;
}

// The lock on the left of the picture, tapering to a point at (24.5, 103). The right one is its
// mirror image.
QPainterPath sideLock()
{
    QPainterPath path;
    path.moveTo(37.5, 35);
    path.cubicTo(31, 46, 28.5, 66, 28, 84);
    path.cubicTo(27.8, 92, 27, 98, 24.5, 103);
    path.cubicTo(30, 99.5, 33.5, 92, 35, 84);
    path.cubicTo(36.5, 70, 37.5, 54, 40, 42);
    path.closeSubpath();
    return path;
}

// Builds the right half with its straight inner edge on x = 60 and joins it to its mirror image.
// The union leaves a single outline, so the pen draws no seam down the middle.
QPainterPath backHair()
{
    QPainterPath half;
    half.moveTo(60, 11);
    half.cubicTo(86, 11, 97, 30, 96.5, 52);
    half.cubicTo(96, 68, 99, 84, 103.5, 97);
    half.cubicTo(100, 100.5, 96, 100, 93.5, 97.5);
    half.cubicTo(92, 100.5, 88, 101, 85, 98.5);
    half.lineTo(60, 95);
    half.closeSubpath();
    return half.united(mirror().map(half));
}

// Turns the tuft about (57.5, 14.5), the middle of its root, so the root stays in place while the
// tip falls to the right. A droop of 0 leaves it as built; 0.5 turns it 47.5 degrees and takes the
// tip from (66, 5) to about (70.2, 14.3).
QPainterPath cowlick(qreal droop)
{
    QPainterPath path;
    path.moveTo(56, 15);
    path.cubicTo(54.5, 7, 61, 2.5, 66, 5);
    path.cubicTo(62, 5.5, 59, 9, 59.5, 15);
    path.closeSubpath();
    QTransform turn;
    turn.translate(57.5, 14.5);
    turn.rotate(droop * 95);
    turn.translate(-57.5, -14.5);
    return turn.map(path);
}

// The gradient is fixed to heights on the head, not to the shape being filled, so cowlick, crown
// and side locks have the same colour at the same height and blend where they meet.
QLinearGradient hairGradient()
{
    QLinearGradient gradient(0, 12, 0, 100);
    gradient.setColorAt(0, hairTop);
    gradient.setColorAt(0.3, hair);
    gradient.setColorAt(1, hairDark);
    return gradient;
}

} // namespace

Figure::Figure(QPainter &painter)
    : m_painter(painter)
{
}

void Figure::draw(const Pose &pose)
{
    m_painter.setRenderHint(QPainter::Antialiasing);
    // Read from the bottom up: the neck base moves to the origin, the head turns there, and it
    // moves back, lowered by the dip. With no tilt and no dip this is the identity.
    QTransform head;
    head.translate(neckBase.x(), neckBase.y() + pose.dip);
    head.rotate(pose.tiltDegrees);
    head.translate(-neckBase.x(), -neckBase.y());

    m_painter.save();
    // The transform is combined with the one the painter already has; replacing it would lose the
    // caller's scale and cell position.
    m_painter.setTransform(head, true);
    drawBackHair();
    m_painter.restore();

    drawBody(pose);

    m_painter.save();
    m_painter.setTransform(head, true);
    Face face(m_painter);
    // The face gets the same outline that drawFrontHair() paints next, so the shadow on the
    // forehead follows the visible fringe.
    face.draw(pose, fringe());
    drawFrontHair(pose);
    face.drawBrows(pose.brows);
    // Tears are painted here and not with the other extras because they have to move with the
    // head.
    if (pose.extras & Extra::Tears)
        face.drawTears();
    m_painter.restore();

    // From here on the plain cell coordinates apply, so arms and symbols don't follow the head's
    // tilt and dip or the breathing.
    drawArms(pose.arms);
    if (pose.scene != Scene::Day) {
        m_painter.save();
        // Multiplying scales down the colours already in the cell, background included: at night a
        // red of 128 becomes 128 * 200 / 255, about 100. The extras come after this step and so
        // keep their full colours.
        m_painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        m_painter.fillRect(QRectF(0, 0, 132, 132),
                           pose.scene == Scene::Night ? QColor(200, 204, 240) : QColor(248, 236, 242));
        m_painter.restore();
    }
    drawExtras(pose);
}

void Figure::drawBackHair()
{
    m_painter.setPen(roundPen(hairLine, 1.0));
    QLinearGradient gradient(0, 12, 0, 100);
    gradient.setColorAt(0, hair);
    gradient.setColorAt(1, hairDark.darker(115));
    m_painter.setBrush(gradient);
    m_painter.drawPath(backHair());
    QPainterPath strands;
    strands.moveTo(93.5, 58);
    strands.quadTo(95.5, 80, 100, 94);
    strands.moveTo(91, 74);
    strands.quadTo(92, 88, 95, 96.5);
    // The mirrored copy is made before it is appended, so the path ends up with the two strands of
    // one side and their two reflections.
    strands.addPath(mirror().map(strands));
    m_painter.setPen(roundPen(QColor(hairLine.red(), hairLine.green(), hairLine.blue(), 130), 0.7));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(strands);

    // The neck belongs to this pass so that it turns with the head. The body painted next covers
    // its lower end.
    QPainterPath neck;
    neck.moveTo(53.5, 70);
    neck.lineTo(53, 99);
    neck.lineTo(67, 99);
    neck.lineTo(66.5, 70);
    neck.closeSubpath();
    m_painter.setPen(roundPen(skinLine, 1.0));
    m_painter.setBrush(skin);
    m_painter.drawPath(neck);

    QPainterPath chinShadow;
    chinShadow.moveTo(52, 70);
    chinShadow.lineTo(52, 80);
    chinShadow.cubicTo(55, 87, 65, 87, 68, 80);
    chinShadow.lineTo(68, 70);
    chinShadow.closeSubpath();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(skinShade);
    // The shadow is built wider than the neck, from x 52 to 68, and cut to the neck's shape, so it
    // can't spill onto the hair at either side.
    m_painter.drawPath(chinShadow.intersected(neck));
}

void Figure::drawBody(const Pose &pose)
{
    m_painter.save();
    // A larger breath lifts the shoulders: 1 leaves a drop of 1.5 of the 2.5. The shapes run down
    // to y 134, past the cell's 132, so their bottom edges stay out of sight as long as breath is
    // below 4.5.
    m_painter.translate(0, bodyDrop - pose.breath);

    QPainterPath body;
    body.moveTo(6, 134);
    body.cubicTo(8, 116, 15, 103, 30, 97);
    body.cubicTo(39, 93.5, 47, 92, 53, 88.5);
    body.lineTo(67, 88.5);
    body.cubicTo(73, 92, 81, 93.5, 90, 97);
    body.cubicTo(105, 103, 112, 116, 114, 134);
    body.closeSubpath();
    QLinearGradient wool(0, 88, 0, 134);
    wool.setColorAt(0, cardigan.lighter(108));
    wool.setColorAt(1, cardiganShade);
    m_painter.setPen(roundPen(cardiganLine, 1.1));
    m_painter.setBrush(wool);
    m_painter.drawPath(body);

    QPainterPath front;
    front.moveTo(51, 89);
    front.cubicTo(50, 104, 48, 120, 47, 134);
    front.lineTo(73, 134);
    front.cubicTo(72, 120, 70, 104, 69, 89);
    front.closeSubpath();
    QLinearGradient cotton(0, 88, 0, 134);
    cotton.setColorAt(0, blouse);
    cotton.setColorAt(1, blouse.darker(106));
    m_painter.setPen(roundPen(cardiganLine, 1.0));
    m_painter.setBrush(cotton);
    m_painter.drawPath(front);

    // The arms resting at her sides show as folds of the sleeves.
    QPainterPath folds;
    folds.moveTo(29, 104);
    folds.quadTo(24, 116, 23, 134);
    folds.moveTo(91, 104);
    folds.quadTo(96, 116, 97, 134);
    m_painter.setPen(roundPen(cardiganLine, 0.9));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(folds);

    m_painter.setPen(roundPen(cardiganLine, 0.8));
    m_painter.setBrush(blouse);
    // The buttons follow the slant of the blouse's edge: x is 47.2 at y 110 and 46.55 at y 123.
    for (const qreal y : { 110.0, 123.0 })
        m_painter.drawEllipse(QPointF(47.2 - (y - 110) * 0.05, y), 1.4, 1.4);

    QPainterPath collar;
    collar.moveTo(60, 93);
    collar.cubicTo(56, 88, 50, 87, 46.5, 89.5);
    collar.cubicTo(45, 94, 48, 99.5, 54, 99.5);
    collar.cubicTo(57.5, 99.5, 59.5, 97, 60, 93);
    m_painter.setPen(roundPen(blouseLine, 0.9));
    m_painter.setBrush(blouse);
    m_painter.drawPath(collar);
    m_painter.drawPath(mirror().map(collar));

    QPainterPath bow;
    bow.moveTo(60, 95.5);
    bow.cubicTo(56, 91, 52, 92.5, 52.5, 96);
    bow.cubicTo(53, 99.5, 57, 99, 60, 95.5);
    bow.moveTo(59.2, 96.5);
    bow.lineTo(56.2, 103.5);
    bow.lineTo(58.6, 102.6);
    bow.lineTo(60, 97.5);
    bow.closeSubpath();
    m_painter.setPen(roundPen(ribbonLine, 0.8));
    m_painter.setBrush(ribbon);
    m_painter.drawPath(bow);
    m_painter.drawPath(mirror().map(bow));
    // The knot goes on last to cover the point where the two halves of the bow meet.
    m_painter.drawEllipse(QPointF(60, 95.7), 1.7, 1.9);

    m_painter.restore();
}

void Figure::drawFrontHair(const Pose &pose)
{
    m_painter.setPen(roundPen(hairLine, 1.0));
    m_painter.setBrush(hairGradient());
    // Painted before the crown, which then covers the root of the tuft. The crown reuses this pen
    // and brush.
    m_painter.drawPath(cowlick(pose.cowlickDroop));

    const QPainterPath crown = fringe();
    m_painter.drawPath(crown);

    // A ring of light on the crown, and a few strands.
    m_painter.save();
    // Without the clip, the shine and the strands could run past the notches of the fringe onto
    // the face. The restore below lifts it again for the side locks.
    m_painter.setClipPath(crown);
    QPainterPath shine;
    shine.moveTo(36, 30);
    shine.cubicTo(44, 20, 76, 20, 84, 30);
    shine.lineTo(82, 32.5);
    shine.cubicTo(74, 25, 46, 25, 38, 32.5);
    shine.closeSubpath();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(QColor(255, 214, 170, 110));
    m_painter.drawPath(shine);
    QPainterPath strands;
    strands.moveTo(57, 16);
    strands.quadTo(55, 24, 55.5, 30);
    strands.moveTo(64, 17);
    strands.quadTo(69, 28, 70.5, 40);
    strands.moveTo(51, 18);
    strands.quadTo(46, 28, 46, 38);
    strands.moveTo(73, 19);
    strands.quadTo(80, 28, 81, 40);
    strands.moveTo(44, 22);
    strands.quadTo(38, 30, 37.5, 40);
    m_painter.setPen(roundPen(QColor(90, 46, 30, 150), 0.7));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(strands);
    m_painter.restore();

    const QPainterPath lock = sideLock();
    m_painter.setPen(roundPen(hairLine, 1.0));
    m_painter.setBrush(hairGradient());
    m_painter.drawPath(lock);
    m_painter.drawPath(mirror().map(lock));
    QPainterPath gloss;
    gloss.moveTo(34, 48);
    gloss.quadTo(31.2, 68, 30.6, 90);
    gloss.addPath(mirror().map(gloss));
    m_painter.setPen(roundPen(QColor(214, 150, 104, 150), 0.8));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(gloss);

    // Her flower clip.
    const QPointF clip(84.5, 30.5);
    m_painter.setPen(roundPen(QColor(204, 146, 48), 0.7));
    m_painter.setBrush(QColor(255, 218, 110));
    // Five petals 72 degrees apart, starting at 10. Saving and restoring around each one keeps the
    // turns from adding up, and the centre painted afterwards hides the petals' inner ends.
    for (int petal = 0; petal < 5; ++petal) {
        QTransform turn;
        turn.translate(clip.x(), clip.y());
        turn.rotate(petal * 72 + 10);
        m_painter.save();
        m_painter.setTransform(turn, true);
        m_painter.drawEllipse(QPointF(0, -2.5), 1.9, 2.4);
        m_painter.restore();
    }
    m_painter.setBrush(QColor(246, 136, 104));
    m_painter.drawEllipse(clip, 1.4, 1.4);
}

// The path has to run from shoulder to wrist, as the cuff is put near its end. The first stroke is
// 2 wider than the second, which leaves a line of 1 along either side: for a width of 9 it is 11
// wide.
void Figure::drawSleeve(const QPainterPath &path, qreal width)
{
    m_painter.strokePath(path, QPen(cardiganLine, width + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.strokePath(path, QPen(cardigan, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath cuff;
    cuff.moveTo(path.pointAtPercent(0.86));
    cuff.lineTo(path.pointAtPercent(0.97));
    // Flat ends keep the cuff from bulging along the arm, and the sleeve's own width leaves the
    // outline visible.
    m_painter.strokePath(cuff, QPen(cardiganShade, width, Qt::SolidLine, Qt::FlatCap));
}

// Sleeves come before hands, so that the hands cover the wrists. The sleeves start at y 131 or
// 132, which puts their round ends across the cell's bottom edge. Where a pose moves one arm, the
// other remains the fold that drawBody() left.
void Figure::drawArms(Arms arms)
{
    using Shapes::Hand;
    const auto hand = [this](QPointF at, qreal degrees, Hand shape, int side) {
        Shapes::drawHand(m_painter, at, degrees, shape, side, skin, skinLine);
    };
    const auto pair = [](QPainterPath left) { return std::array { left, mirror().map(left) }; };

    switch (arms) {
    case Arms::Down:
        // Nothing to add: the folds on the body already stand for resting arms.
        return;
    case Arms::RaiseHand: {
        QPainterPath sleeve;
        sleeve.moveTo(27, 131);
        sleeve.cubicTo(20, 116, 15.5, 100, 16.5, 85);
        drawSleeve(sleeve, 9.5);
        hand({ 17, 75 }, -10, Hand::Open, 1);
        return;
    }
    case Arms::HandToMouth: {
        QPainterPath sleeve;
        sleeve.moveTo(30, 132);
        sleeve.cubicTo(33, 116, 39, 100, 46, 88);
        drawSleeve(sleeve, 9);
        hand({ 51, 79.5 }, 25, Hand::Fist, 1);
        return;
    }
    case Arms::Clasped: {
        QPainterPath sleeve;
        sleeve.moveTo(21, 132);
        sleeve.cubicTo(28, 125, 39, 118, 49, 116);
        for (const QPainterPath &each : pair(sleeve))
            drawSleeve(each, 9);
        hand({ 55.5, 114 }, 75, Hand::Fist, 1);
        hand({ 64.5, 114 }, -75, Hand::Fist, -1);
        return;
    }
    case Arms::Offering: {
        QPainterPath sleeve;
        sleeve.moveTo(22, 132);
        sleeve.cubicTo(30, 127, 36, 122, 42, 119);
        for (const QPainterPath &each : pair(sleeve))
            drawSleeve(each, 10);
        // The note goes over the sleeves but under the fists, so she appears to hold it.
        Shapes::drawNote(m_painter, QPointF(60, 110), -4);
        hand({ 46, 117 }, 25, Hand::Fist, 1);
        hand({ 74, 117 }, -25, Hand::Fist, -1);
        return;
    }
    case Arms::PalmsTogether: {
        QPainterPath sleeve;
        sleeve.moveTo(25, 132);
        sleeve.cubicTo(31, 122, 40, 114, 50, 109);
        for (const QPainterPath &each : pair(sleeve))
            drawSleeve(each, 9);
        // The side values are swapped here: the left hand gets -1, while in the other two-handed
        // poses it gets 1.
        hand({ 57.4, 104 }, 8, Hand::Open, -1);
        hand({ 62.6, 104 }, -8, Hand::Open, 1);
        return;
    }
    case Arms::FistsUnderChin: {
        QPainterPath sleeve;
        sleeve.moveTo(24, 132);
        sleeve.cubicTo(28, 118, 34, 105, 41, 98);
        for (const QPainterPath &each : pair(sleeve))
            drawSleeve(each, 9);
        hand({ 45.5, 92 }, 20, Hand::Fist, 1);
        hand({ 74.5, 92 }, -20, Hand::Fist, -1);
        return;
    }
    }
}

void Figure::drawExtras(const Pose &pose)
{
    const Extras extras = pose.extras;
    if (extras & Extra::Sweat) {
        m_painter.setPen(roundPen(tearLine, 0.8));
        m_painter.setBrush(tear);
        m_painter.drawPath(Shapes::drop(QPointF(93, 40), 2.4));
    }
    if (extras & Extra::Sparkles) {
        Shapes::drawSparkle(m_painter, QPointF(99, 52), 4.5);
        Shapes::drawSparkle(m_painter, QPointF(106, 64), 2.8);
        Shapes::drawSparkle(m_painter, QPointF(15, 44), 3.2);
    }
    // The flags are tested one by one and can be combined, but question mark, music note and heart
    // sit at nearly the same place, so two of them together would overlap.
    if (extras & Extra::Question)
        Shapes::drawQuestionMark(m_painter, QPointF(101, 44));
    if (extras & Extra::MusicNote)
        Shapes::drawMusicNote(m_painter, QPointF(99, 48));
    if (extras & Extra::Heart)
        Shapes::drawHeart(m_painter, QPointF(101, 46), 9);
    if (extras & Extra::SleepSmall) {
        Shapes::drawLetterZ(m_painter, QPointF(104, 45), 5);
        Shapes::drawLetterZ(m_painter, QPointF(110, 32), 7);
    }
    if (extras & Extra::SleepBig) {
        Shapes::drawLetterZ(m_painter, QPointF(103, 42), 6);
        Shapes::drawLetterZ(m_painter, QPointF(109, 26), 9);
    }
}
