#include "Figure.h"

#include "Shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace {

const QColor skin(255, 232, 216);
const QColor skinShade(246, 200, 182);
const QColor skinLine(192, 122, 100);
const QColor hairTop(176, 112, 72);
const QColor hair(142, 82, 52);
const QColor hairDark(98, 52, 34);
const QColor hairLine(64, 32, 22);
const QColor lash(48, 26, 22);
const QColor irisDark(86, 44, 24);
const QColor irisLight(218, 148, 60);
const QColor cardigan(112, 182, 172);
const QColor cardiganShade(82, 148, 142);
const QColor cardiganLine(44, 96, 94);
const QColor blouse(255, 252, 246);
const QColor blouseLine(150, 138, 132);
const QColor ribbon(242, 104, 112);
const QColor ribbonLine(176, 58, 72);
const QColor mouthInside(168, 60, 70);
const QColor tongue(242, 140, 142);
const QColor mouthLine(130, 62, 56);
const QColor blush(255, 118, 130);
const QColor tear(156, 210, 248);
const QColor tearLine(78, 148, 210);

// The head turns about the base of her neck.
const QPointF neckBase(60, 90);
const QPointF leftEyeCentre(47.5, 58.5);
// The shoulders sit a little below the head's own coordinates, leaving her some neck.
constexpr qreal bodyDrop = 2.5;
const QPointF rightEyeCentre(72.5, 58.5);

QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QTransform mirror()
{
    return QTransform(-1, 0, 0, 1, 120, 0);
}

QPainterPath faceOutline()
{
    QPainterPath face;
    face.moveTo(35, 40);
    face.cubicTo(34.5, 56, 38, 67, 46, 75);
    face.cubicTo(51, 80, 56, 82.5, 60, 82.5);
    face.cubicTo(64, 82.5, 69, 80, 74, 75);
    face.cubicTo(82, 67, 85.5, 56, 85, 40);
    face.cubicTo(84, 22, 36, 22, 35, 40);
    return face;
}

// Crown and fringe in one piece; the fringe ends in pointed locks swept away from a parting left of centre.
QPainterPath fringe()
{
    QPainterPath path;
    path.moveTo(30.5, 62);
    path.cubicTo(25, 34, 40, 12.5, 60, 12.5);
    path.cubicTo(80, 12.5, 95, 34, 89.5, 62);
    path.cubicTo(88, 52, 86.5, 44, 83.5, 36);

    struct Lock {
        QPointF tip;
        QPointF valley;
    };
    const std::array locks { Lock { { 81.5, 44 }, { 76, 33 } }, Lock { { 71.5, 43 }, { 66, 31.5 } },
        Lock { { 61, 42 }, { 55.5, 30 } }, Lock { { 49, 42.5 }, { 45.5, 32 } }, Lock { { 39, 44.5 }, { 37, 36 } } };
    QPointF from = path.currentPosition();
    for (const Lock &lock : locks) {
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
    QTransform head;
    head.translate(neckBase.x(), neckBase.y() + pose.dip);
    head.rotate(pose.tiltDegrees);
    head.translate(-neckBase.x(), -neckBase.y());

    m_painter.save();
    m_painter.setTransform(head, true);
    drawBackHair();
    m_painter.restore();

    drawBody(pose);

    m_painter.save();
    m_painter.setTransform(head, true);
    drawFace(pose);
    drawFrontHair(pose);
    drawBrow(leftEyeCentre, -1, pose.brows);
    drawBrow(rightEyeCentre, 1, pose.brows);
    if (pose.extras & Extra::Tears)
        drawTears();
    m_painter.restore();

    drawArms(pose.arms);
    if (pose.scene != Scene::Day) {
        m_painter.save();
        m_painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        m_painter.fillRect(QRectF(0, 0, 132, 132), pose.scene == Scene::Night ? QColor(200, 204, 240) : QColor(248, 236, 242));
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
    strands.addPath(mirror().map(strands));
    m_painter.setPen(roundPen(QColor(hairLine.red(), hairLine.green(), hairLine.blue(), 130), 0.7));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(strands);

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
    m_painter.drawPath(chinShadow.intersected(neck));
}

void Figure::drawBody(const Pose &pose)
{
    m_painter.save();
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
    m_painter.drawEllipse(QPointF(60, 95.7), 1.7, 1.9);

    m_painter.restore();
}

void Figure::drawFace(const Pose &pose)
{
    const QPainterPath face = faceOutline();
    QRadialGradient glow(QPointF(60, 56), 30);
    glow.setColorAt(0, skin.lighter(102));
    glow.setColorAt(0.8, skin);
    glow.setColorAt(1, skinShade);
    m_painter.setPen(roundPen(skinLine, 1.0));
    m_painter.setBrush(glow);
    m_painter.drawPath(face);

    // The fringe casts a soft shadow on her forehead.
    m_painter.save();
    m_painter.setClipPath(face);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(skinShade);
    m_painter.drawPath(QTransform::fromTranslate(0.6, 2.4).map(fringe()));
    m_painter.restore();

    if (pose.extras & Extra::Blush) {
        for (const QPointF centre : { QPointF(42.5, 68), QPointF(77.5, 68) }) {
            QRadialGradient rosy(centre, 6.5);
            QColor inner = blush;
            inner.setAlpha(120);
            QColor outer = blush;
            outer.setAlpha(0);
            rosy.setColorAt(0, inner);
            rosy.setColorAt(1, outer);
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(rosy);
            m_painter.drawEllipse(centre, 6.5, 3.6);
        }
    }

    m_painter.setPen(roundPen(skinLine, 0.9));
    m_painter.drawLine(QPointF(61, 65.6), QPointF(60.2, 67.2));

    drawMouth(pose.mouth);
    drawEye(leftEyeCentre, -1, pose.leftEye, pose.gaze);
    drawEye(rightEyeCentre, 1, pose.rightEye, pose.gaze);
}

void Figure::drawEye(QPointF centre, int side, Eye eye, QPointF gaze)
{
    // side is +1 for the eye on the viewer's right, so dx > 0 always points to the outer corner.
    const auto at = [&](qreal dx, qreal dy) { return QPointF(centre.x() + side * dx, centre.y() + dy); };
    m_painter.setBrush(Qt::NoBrush);

    if (eye == Eye::Closed) {
        QPainterPath lid;
        lid.moveTo(at(-6, 0.8));
        lid.cubicTo(at(-3, 3.9), at(3.5, 4.3), at(7, 0.2));
        m_painter.setPen(roundPen(lash, 1.9));
        m_painter.drawPath(lid);
        QPainterPath lashes;
        lashes.moveTo(at(5.6, 1.9));
        lashes.lineTo(at(7.6, 3.8));
        lashes.moveTo(at(3.4, 3.2));
        lashes.lineTo(at(4.4, 5.2));
        m_painter.setPen(roundPen(lash, 1.0));
        m_painter.drawPath(lashes);
        return;
    }
    if (eye == Eye::Smiling) {
        QPainterPath arc;
        arc.moveTo(at(-6, 2.5));
        arc.cubicTo(at(-3, -3.4), at(3, -3.6), at(6.8, 2.2));
        m_painter.setPen(roundPen(lash, 2.0));
        m_painter.drawPath(arc);
        return;
    }
    if (eye == Eye::Squeezed) {
        QPainterPath squeeze;
        squeeze.moveTo(at(6, -4.6));
        squeeze.quadTo(at(0, -1.6), at(-4, 0.2));
        squeeze.quadTo(at(0, 1.8), at(6, 4.6));
        m_painter.setPen(roundPen(lash, 2.0));
        m_painter.drawPath(squeeze);
        return;
    }

    const qreal lift = eye == Eye::Wide ? 1.0 : 0.0;
    QPainterPath white;
    white.moveTo(at(-6, -3.5 - lift * 0.5));
    white.cubicTo(at(-3.5, -7.2 - lift), at(3.5, -7.6 - lift), at(7, -4.2 - lift * 0.5));
    white.cubicTo(at(7.2, 1.5), at(4.5, 7.2), at(0.5, 7.4));
    white.cubicTo(at(-3.5, 7.4), at(-6.2, 2.5), at(-6, -3.5 - lift * 0.5));
    QLinearGradient shade(0, centre.y() - 8, 0, centre.y() + 2);
    shade.setColorAt(0, QColor(214, 206, 226));
    shade.setColorAt(1, Qt::white);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(shade);
    m_painter.drawPath(white);

    m_painter.save();
    m_painter.setClipPath(white);
    const QPointF iris = at(0.3, 0.8) + gaze;
    const qreal irisWidth = eye == Eye::Wide ? 4.7 : 5.1;
    const qreal irisHeight = eye == Eye::Wide ? 6.3 : 6.9;
    QLinearGradient colour(0, iris.y() - irisHeight, 0, iris.y() + irisHeight);
    colour.setColorAt(0, irisDark);
    colour.setColorAt(0.45, irisDark.lighter(130));
    colour.setColorAt(1, irisLight);
    m_painter.setPen(QPen(irisDark.darker(140), 0.7));
    m_painter.setBrush(colour);
    m_painter.drawEllipse(iris, irisWidth, irisHeight);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(QColor(40, 20, 14));
    m_painter.drawEllipse(iris + QPointF(0, -0.4), irisWidth * 0.45, irisHeight * 0.48);
    m_painter.setBrush(QColor(255, 214, 140, 110));
    m_painter.drawEllipse(iris + QPointF(0, irisHeight * 0.5), irisWidth * 0.6, irisHeight * 0.22);
    m_painter.setBrush(Qt::white);
    m_painter.drawEllipse(iris + QPointF(-1.9, -2.7), 1.9, 1.9);
    m_painter.drawEllipse(iris + QPointF(2.0, 2.6), 0.85, 0.85);
    if (eye == Eye::Wide)
        m_painter.drawEllipse(iris + QPointF(1.7, -3.3), 0.7, 0.7);

    if (eye == Eye::Half) {
        QPainterPath lid;
        lid.moveTo(at(-7, -0.6));
        lid.cubicTo(at(-3, 0.6), at(3.5, 0.8), at(8, -0.4));
        QPainterPath above = lid;
        above.lineTo(at(8, -12));
        above.lineTo(at(-7, -12));
        above.closeSubpath();
        m_painter.setBrush(skin);
        m_painter.drawPath(above);
    }
    m_painter.restore();

    QPainterPath upper;
    if (eye == Eye::Half) {
        upper.moveTo(at(-6.2, -0.6));
        upper.cubicTo(at(-3, 0.7), at(3.5, 0.9), at(7.2, -0.5));
        upper.lineTo(at(8.4, -1.4));
        QPainterPath crease;
        crease.moveTo(at(-4.5, -3.6));
        crease.quadTo(at(1, -4.8), at(6.5, -3.4));
        m_painter.setPen(roundPen(skinLine, 0.7));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPath(crease);
    } else {
        upper.moveTo(at(-6, -3.5 - lift * 0.5));
        upper.cubicTo(at(-3.5, -7.2 - lift), at(3.5, -7.6 - lift), at(7, -4.2 - lift * 0.5));
        upper.lineTo(at(8.6, -5.8 - lift * 0.5));
    }
    m_painter.setPen(roundPen(lash, 2.2));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(upper);

    QPainterPath lower;
    lower.moveTo(at(1.5, 7.3));
    lower.quadTo(at(5.2, 6.4), at(6.8, 2.8));
    m_painter.setPen(roundPen(QColor(128, 76, 64), 0.8));
    m_painter.drawPath(lower);
}

void Figure::drawBrow(QPointF centre, int side, Brows brows)
{
    const auto at = [&](qreal dx, qreal dy) { return QPointF(centre.x() + side * dx, centre.y() + dy); };
    qreal inner = -11.6;
    qreal outer = -12.2;
    qreal arch = 1.3;
    switch (brows) {
    case Brows::Neutral:
        break;
    case Brows::Raised:
        inner = -13.4;
        outer = -13.8;
        arch = 1.7;
        break;
    case Brows::Worried:
        inner = -14.2;
        outer = -11.2;
        arch = 0.5;
        break;
    case Brows::Relaxed:
        inner = -11.2;
        outer = -11.4;
        arch = 0.7;
        break;
    }
    QPainterPath brow;
    brow.moveTo(at(-4.8, inner));
    brow.quadTo(at(1, (inner + outer) / 2 - arch * 2), at(6.6, outer));
    m_painter.setPen(roundPen(QColor(250, 236, 226, 170), 2.6));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(brow);
    m_painter.setPen(roundPen(QColor(82, 42, 28), 1.6));
    m_painter.drawPath(brow);
}

void Figure::drawMouth(Mouth mouth)
{
    QPainterPath path;
    QPointF tongueAt;
    qreal tongueWidth = 0;
    switch (mouth) {
    case Mouth::Smile:
        path.moveTo(56, 72.6);
        path.quadTo(60, 75.8, 64, 72.6);
        m_painter.setPen(roundPen(mouthLine, 1.2));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPath(path);
        return;
    case Mouth::Cat:
        path.moveTo(55, 72.4);
        path.quadTo(57.5, 75.8, 60, 73.2);
        path.quadTo(62.5, 75.8, 65, 72.4);
        m_painter.setPen(roundPen(mouthLine, 1.2));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPath(path);
        return;
    case Mouth::SmileOpen:
        path.moveTo(55.5, 72.2);
        path.quadTo(60, 73.4, 64.5, 72.2);
        path.cubicTo(63.5, 78, 56.5, 78, 55.5, 72.2);
        tongueAt = { 60, 77 };
        tongueWidth = 3.2;
        break;
    case Mouth::Laugh:
        path.moveTo(54, 71.6);
        path.quadTo(60, 73.2, 66, 71.6);
        path.cubicTo(65, 79.8, 55, 79.8, 54, 71.6);
        tongueAt = { 60, 78.2 };
        tongueWidth = 4;
        break;
    case Mouth::Talk:
        path.moveTo(56, 72.2);
        path.quadTo(60, 71.4, 64, 72.2);
        path.cubicTo(64.2, 78, 55.8, 78, 56, 72.2);
        tongueAt = { 60, 77 };
        tongueWidth = 2.8;
        break;
    case Mouth::SmallO:
        path.addEllipse(QPointF(60, 74.2), 1.9, 2.3);
        break;
    case Mouth::Wobbly:
        path.moveTo(54.8, 76.4);
        path.cubicTo(56, 72.4, 64, 72.4, 65.2, 76.4);
        path.cubicTo(62.5, 75.2, 57.5, 75.2, 54.8, 76.4);
        break;
    case Mouth::Sleepy:
        path.addEllipse(QPointF(60, 74.6), 1.5, 1.2);
        break;
    }
    m_painter.setPen(roundPen(mouthLine, 1.0));
    m_painter.setBrush(mouthInside);
    m_painter.drawPath(path);
    if (tongueWidth > 0) {
        m_painter.save();
        m_painter.setClipPath(path);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(tongue);
        m_painter.drawEllipse(tongueAt, tongueWidth, tongueWidth * 0.65);
        m_painter.restore();
        m_painter.setPen(roundPen(mouthLine, 1.0));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPath(path);
    }
}

void Figure::drawFrontHair(const Pose &pose)
{
    m_painter.setPen(roundPen(hairLine, 1.0));
    m_painter.setBrush(hairGradient());
    m_painter.drawPath(cowlick(pose.cowlickDroop));

    const QPainterPath crown = fringe();
    m_painter.drawPath(crown);

    // A ring of light on the crown, and a few strands.
    m_painter.save();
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

void Figure::drawTears()
{
    for (const int side : { -1, 1 }) {
        const qreal x = 60 + side * 16.5;
        QPainterPath stream;
        stream.moveTo(x, 63);
        stream.cubicTo(x + side * 0.5, 66, x - side * 0.3, 69, x + side * 0.4, 72);
        m_painter.setPen(roundPen(QColor(tear.red(), tear.green(), tear.blue(), 200), 2.0));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPath(stream);
        m_painter.setPen(roundPen(tearLine, 0.7));
        m_painter.setBrush(tear);
        m_painter.drawPath(Shapes::drop(QPointF(x + side * 0.4, 71), 1.8));
    }
}

void Figure::drawSleeve(const QPainterPath &path, qreal width)
{
    m_painter.strokePath(path, QPen(cardiganLine, width + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.strokePath(path, QPen(cardigan, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath cuff;
    cuff.moveTo(path.pointAtPercent(0.86));
    cuff.lineTo(path.pointAtPercent(0.97));
    m_painter.strokePath(cuff, QPen(cardiganShade, width, Qt::SolidLine, Qt::FlatCap));
}

void Figure::drawArms(Arms arms)
{
    using Shapes::Hand;
    const auto hand = [this](QPointF at, qreal degrees, Hand shape, int side) {
        Shapes::drawHand(m_painter, at, degrees, shape, side, skin, skinLine);
    };
    const auto pair = [](QPainterPath left) { return std::array { left, mirror().map(left) }; };

    switch (arms) {
    case Arms::Down:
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
        for (const QPointF star : { QPointF(12, 50), QPointF(26, 28), QPointF(106, 56), QPointF(112, 96),
                 QPointF(14, 86), QPointF(78, 8) })
            Shapes::drawTwinkle(painter, star, 1.8);
    }
}
