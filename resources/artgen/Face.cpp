/*
 * Paints the face in cell coordinates, from the skin up: fringe shadow, blush, nose, mouth and
 * then eyes, each layer covering the one before. Brows and tears are separate calls that draw does
 * not make, so the caller places them. Both eyes and both brows come from one set of shapes,
 * mirrored about the line x = 60. All methods share one painter and leave its pen and brush
 * changed, so each step sets what it needs.
 */
#include "Face.h"

#include "Ink.h"
#include "Shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

using namespace Ink;

namespace {

// The eye centres lie 12.5 units either side of x = 60. Moving one without the other breaks the
// symmetry that the mirrored shapes rely on.
const QPointF leftEyeCentre(47.5, 58.5);
const QPointF rightEyeCentre(72.5, 58.5);

// The outline ends at its starting point (35, 40), so it serves as fill, stroke and clip alike.
// The chin is at (60, 82.5).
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

} // namespace

// Keeps a reference, so the painter must outlive this object.
Face::Face(QPainter &painter)
    : m_painter(painter)
{
}

// The fringe is used here only for its shadow; the hair itself is not painted. Its path must be in
// the same cell coordinates as the face.
void Face::draw(const Pose &pose, const QPainterPath &fringe)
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
    // The copy is shifted slightly right and mostly down, and the face clip keeps it from spilling
    // past the skin.
    m_painter.drawPath(QTransform::fromTranslate(0.6, 2.4).map(fringe));
    m_painter.restore();

    if (pose.extras & Extra::Blush) {
        for (const QPointF centre : { QPointF(42.5, 68), QPointF(77.5, 68) }) {
            QRadialGradient rosy(centre, 6.5);
            QColor inner = blush;
            inner.setAlpha(120);
            // The outer stop is the same colour at zero alpha, so the blush fades out without
            // changing hue.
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

// Closed, Smiling and Squeezed eyes are strokes alone: they return early and ignore the gaze. The
// other states go on to the white, iris and lashes. Offsets are mirrored by side: dx = 7 lands at
// x = 40.5 for the left eye and 79.5 for the right.
void Face::drawEye(QPointF centre, int side, Eye eye, QPointF gaze)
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
    // The point of the fold is at dx = -4, towards the nose, so the pair reads as > and <.
    if (eye == Eye::Squeezed) {
        QPainterPath squeeze;
        squeeze.moveTo(at(6, -4.6));
        squeeze.quadTo(at(0, -1.6), at(-4, 0.2));
        squeeze.quadTo(at(0, 1.8), at(6, 4.6));
        m_painter.setPen(roundPen(lash, 2.0));
        m_painter.drawPath(squeeze);
        return;
    }

    // A Wide eye raises the middle of its upper lid by a full unit and the corners by half. The
    // white and the upper lash line both use this value, which keeps them joined.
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
    // The iris is taller than the opening: at rest it reaches 0.8 + 6.9 = 7.7 below the centre
    // while the white ends at 7.4. The clip trims it, and also holds it in when the gaze moves it.
    m_painter.setClipPath(white);
    // The gaze is added after mirroring, so both eyes look the same way instead of crossing or
    // parting.
    const QPointF iris = at(0.3, 0.8) + gaze;
    // The smaller iris of a Wide eye lets more white show around it.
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
    // The highlights use plain offsets from the iris, not mirrored ones, so the light comes from
    // the upper left in both eyes.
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
        // The drooping lid is skin painted over the top of the eyeball. It runs up to dy = -12,
        // far above the eye, and relies on the clip still being set to stay inside it.
        m_painter.setBrush(skin);
        m_painter.drawPath(above);
    }
    // The clip has to go before the lashes are drawn, since they reach past the white: the outer
    // flick ends at dx = 8.6 and the white at 7.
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
        // Repeats the top edge of the white, then adds the flick at the outer corner.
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

// Has to follow draw, whose skin fill would otherwise cover the brows.
void Face::drawBrows(Brows brows)
{
    drawBrow(leftEyeCentre, -1, brows);
    drawBrow(rightEyeCentre, 1, brows);
}

void Face::drawBrow(QPointF centre, int side, Brows brows)
{
    const auto at = [&](qreal dx, qreal dy) { return QPointF(centre.x() + side * dx, centre.y() + dy); };
    // Heights are relative to the eye centre, and more negative is higher. Worried puts the inner
    // end at -14.2 and the outer at -11.2, so the brows slope up towards the middle.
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
    // A quadratic curve goes only halfway to its control point, hence arch * 2: the middle of the
    // brow rises by arch above the mean of its ends. Neutral has a mean of -11.9 and peaks near
    // -13.2.
    brow.quadTo(at(1, (inner + outer) / 2 - arch * 2), at(6.6, outer));
    // The pale stroke is 1 unit wider than the dark one over it, leaving a rim of 0.5 on each
    // side.
    m_painter.setPen(roundPen(QColor(250, 236, 226, 170), 2.6));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(brow);
    m_painter.setPen(roundPen(QColor(82, 42, 28), 1.6));
    m_painter.drawPath(brow);
}

// Smile and Cat are open lines, so they return before the fill. The other shapes are filled with
// the mouth colour, and a tongueWidth left at 0 means no tongue.
void Face::drawMouth(Mouth mouth)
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
    // The tongue's centre lies below the mouth's lower edge, so the clip leaves just its top
    // showing: for SmileOpen the centre is at 77 and the mouth ends near 76.6. The outline is
    // drawn again because the tongue covers its inner half.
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

// Has to follow draw as well, because the streams start over the lower part of the eyes and run
// down the cheeks. The side factor mirrors them, at x = 43.5 and 76.5.
void Face::drawTears()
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
        // The drop is placed over the lower end of the stream, hiding where the stroke stops.
        m_painter.drawPath(Shapes::drop(QPointF(x + side * 0.4, 71), 1.8));
    }
}
