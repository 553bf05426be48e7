/*
 * Draws small pictures from vector shapes in code and returns them as opaque images in which one
 * key colour marks the see-through pixels. drawSprite picks a drawing function and a facing and
 * hands both to render, which sets up a large canvas, calls the function and reduces the result.
 * The drawing functions work in a 32 by 32 grid with y growing downwards, and know nothing of
 * scale or mirroring. They draw back to front, and the pen and brush left by one step carry over
 * into the next.
 */
#include "Sprites.h"

#include "TimeServicePictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {

// The drawing functions place their shapes in a grid of this width, and it has to agree with
// TimeServicePictures::spriteSize, which is passed on with the finished images.
constexpr int side = 32;
// Drawn four times larger with smooth edges, then scaled down and cut out against the key colour.
constexpr int oversample = 4;

// No colour drawn here may equal the key colour (255, 0, 255): render would keep it as it is and
// those pixels would count as see-through.
const QColor hair(92, 58, 40);
const QColor hairLight(128, 84, 58);
const QColor skin(255, 224, 200);
const QColor blush(250, 160, 170);
const QColor dress(236, 96, 140);
const QColor dressDark(190, 60, 104);
const QColor apron(255, 250, 245);
const QColor shoe(70, 40, 50);
const QColor ink(40, 30, 40);
const QColor fur(244, 164, 72);
const QColor furDark(196, 112, 40);
const QColor speaker(64, 68, 90);
const QColor wave(40, 110, 220);
const QColor cross(220, 30, 40);

enum class Facing { Right, Left };
enum class Gait { Walk, Run };

// Scale 2 gives a canvas of 256 by 256 that shrinks to 64 by 64. The callback is used only during
// the call, so it need not outlive it.
QImage render(int scale, const std::function<void(QPainter &)> &draw, Facing facing = Facing::Right)
{
    const int size = side * scale;
    QImage large(size * oversample, size * oversample, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::transparent);
    {
        // The inner block ends the painter before the canvas is read.
        QPainter painter(&large);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(oversample * scale, oversample * scale);
        if (facing == Facing::Left) {
            // Together the two steps turn x into 32 - x, so a point at 24.5 lands at 7.5. Without
            // the shift the flip would put the picture at negative x, off the canvas.
            painter.translate(side, 0);
            painter.scale(-1, 1);
        }
        draw(painter);
    }
    // Leaving the premultiplied format gives half-covered edge pixels their full colour back;
    // otherwise they would turn darker once their alpha is dropped.
    const QImage small = large.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    QImage keyed(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = small.pixel(x, y);
            // Each pixel is either wholly see-through or wholly opaque: alpha 109 becomes the key
            // colour, 110 keeps its own colour. Nothing is blended with the key, which would leave
            // a coloured rim.
            keyed.setPixel(x, y, qAlpha(pixel) < 110 ? TimeServicePictures::transparentKey : (pixel | 0xff000000));
        }
    }
    return keyed;
}

// Leaves the pen off, and ellipses drawn straight after it rely on that to stay without an
// outline.
void fillPath(QPainter &painter, const QPainterPath &path, const QColor &colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
}

void stroke(QPainter &painter, const QColor &colour, qreal width, const QLineF &line)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(line);
}

// Her, small, facing right: brown hair in a ponytail, a pink dress with a white apron.
void drawGirl(QPainter &painter, Gait gait)
{
    // Added to every x below, so running moves the whole figure 1.5 to the right rather than
    // tilting it. A new shape needs it too, or it would come apart from her when she runs.
    const qreal lean = gait == Gait::Run ? 1.5 : 0;
    const qreal stride = gait == Gait::Run ? 5 : 3.2;

    // Legs and shoes.
    stroke(painter, skin, 2.2, QLineF(15 + lean, 24, 15 - stride + lean, 29.5));
    // With the stride, the feet end at 11.8 and 21.2 when walking, and at 11.5 and 24.5 when
    // running.
    stroke(painter, skin, 2.2, QLineF(18 + lean, 24, 18 + stride + lean, 29.5));
    stroke(painter, shoe, 2.6, QLineF(14.2 - stride + lean, 30, 16 - stride + lean, 30));
    stroke(painter, shoe, 2.6, QLineF(17.6 + stride + lean, 30, 19.6 + stride + lean, 30));

    // Back arm swinging behind.
    stroke(painter, skin, 2, QLineF(14 + lean, 18.5, 10.5 + lean, 22.5));

    // Dress and apron.
    QPainterPath skirt;
    skirt.moveTo(13.2 + lean, 16.5);
    skirt.lineTo(19.8 + lean, 16.5);
    skirt.lineTo(23.2 + lean, 25);
    skirt.quadTo(16.5 + lean, 26.6, 9.8 + lean, 25);
    skirt.closeSubpath();
    fillPath(painter, skirt, dress);
    QPainterPath hem;
    // The lower edge repeats the skirt's bottom curve, so the two must change together.
    hem.moveTo(10.3 + lean, 24);
    hem.quadTo(16.5 + lean, 25.6, 22.7 + lean, 24);
    hem.lineTo(23.2 + lean, 25);
    hem.quadTo(16.5 + lean, 26.6, 9.8 + lean, 25);
    hem.closeSubpath();
    fillPath(painter, hem, dressDark);
    QPainterPath front;
    front.moveTo(16 + lean, 17.5);
    front.lineTo(19.2 + lean, 17.5);
    front.lineTo(21 + lean, 23.5);
    front.lineTo(16.8 + lean, 23.8);
    front.closeSubpath();
    fillPath(painter, front, apron);

    // Front arm swinging ahead.
    stroke(painter, skin, 2, QLineF(18.5 + lean, 18.5, 22.5 + lean, 21.5));

    // Ponytail, head, fringe.
    QPainterPath tail;
    tail.moveTo(9.5 + lean, 8);
    tail.cubicTo(4 + lean, 9, 4 + lean, 16, 7.5 + lean, 18.5);
    tail.cubicTo(8 + lean, 14.5, 9.5 + lean, 12, 11.5 + lean, 11);
    tail.closeSubpath();
    fillPath(painter, tail, hair);
    painter.setBrush(hair);
    painter.drawEllipse(QPointF(16 + lean, 9.6), 7.6, 7.4);
    // The face lies off centre over the hair, leaving 3.4 of hair on the left but 0.6 on the
    // right, which turns the head to the right.
    painter.setBrush(skin);
    painter.drawEllipse(QPointF(17.4 + lean, 11), 5.6, 5.4);
    QPainterPath fringe;
    fringe.moveTo(10.5 + lean, 10);
    fringe.cubicTo(11 + lean, 3.5, 21 + lean, 2.5, 23.4 + lean, 9.5);
    fringe.cubicTo(21 + lean, 8, 19 + lean, 8.8, 17.5 + lean, 7.6);
    fringe.cubicTo(15.5 + lean, 9.4, 13.2 + lean, 9, 10.5 + lean, 10);
    fillPath(painter, fringe, hair);
    painter.setBrush(hairLight);
    painter.drawEllipse(QPointF(14.5 + lean, 4.8), 2.2, 0.9);
    painter.setBrush(QColor(240, 70, 110));
    painter.drawEllipse(QPointF(11 + lean, 7.6), 1.6, 1.6);

    // Face: two eyes, blush and a smile, looking right.
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(17 + lean, 11.4), 0.8, 1.3);
    painter.drawEllipse(QPointF(21.2 + lean, 11.4), 0.8, 1.3);
    painter.setBrush(blush);
    painter.drawEllipse(QPointF(15.8 + lean, 13.4), 1.1, 0.6);
    painter.drawEllipse(QPointF(22 + lean, 13.4), 0.8, 0.6);
    painter.setPen(QPen(ink, 0.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right, so 200 to 340
    // degrees passes through the bottom and curves up at both ends.
    painter.drawArc(QRectF(18 + lean, 12.6, 2.4, 1.8), 200 * 16, 140 * 16);
}

// Lines behind her while she hurries back.
void drawSpeedLines(QPainter &painter)
{
    const QColor grey(150, 150, 170);
    // The lines end at 5 with their round caps, just clear of the ponytail, which stays right of
    // 5.5 in the running pose.
    stroke(painter, grey, 1, QLineF(0.8, 12, 4.2, 12));
    stroke(painter, grey, 1, QLineF(0.5, 16, 4.5, 16));
    stroke(painter, grey, 1, QLineF(0.8, 20, 4.2, 20));
}

// Her little cat, facing right.
void drawCompanion(QPainter &painter)
{
    QPainterPath tail;
    tail.moveTo(8, 21);
    tail.cubicTo(3, 20, 3, 13, 6, 11);
    tail.cubicTo(5, 14, 6, 18, 9.5, 19);
    tail.closeSubpath();
    fillPath(painter, tail, furDark);
    // The feet spread outwards from the body: a hind leg at 10 ends at 9.2, a front leg at 18.5
    // ends at 19.3. The body drawn next covers their tops.
    for (const qreal x : { 10.0, 13.0, 18.5, 21.5 })
        stroke(painter, furDark, 2, QLineF(x, 24, x + (x < 15 ? -0.8 : 0.8), 28.5));
    painter.setBrush(fur);
    painter.drawEllipse(QPointF(15.5, 22), 8, 4.8);
    painter.setBrush(apron);
    painter.drawEllipse(QPointF(18.5, 24), 3.5, 2.2);
    QPainterPath ears;
    ears.moveTo(20.2, 14.8);
    ears.lineTo(21, 9);
    ears.lineTo(24, 12.8);
    ears.closeSubpath();
    ears.moveTo(24.8, 12.6);
    ears.lineTo(28, 9);
    ears.lineTo(28.6, 15);
    ears.closeSubpath();
    fillPath(painter, ears, furDark);
    painter.setBrush(fur);
    painter.drawEllipse(QPointF(24.5, 16.5), 5, 4.4);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(23.5, 16), 0.7, 1.1);
    painter.drawEllipse(QPointF(26.8, 16), 0.7, 1.1);
    painter.setBrush(QColor(240, 110, 130));
    painter.drawEllipse(QPointF(25.4, 18), 0.8, 0.6);
    painter.setPen(QPen(ink, 0.4));
    painter.drawLine(QLineF(27.5, 18.5, 30.5, 18));
    painter.drawLine(QLineF(27.5, 19.2, 30.5, 19.8));
}

// Shared by both sound pictures. It ends at x 16.5, which leaves the right half free for the waves
// or the cross.
void drawSpeaker(QPainter &painter)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(4, 12, 6, 8), 1, 1);
    body.moveTo(9, 12.5);
    body.lineTo(16.5, 6);
    body.lineTo(16.5, 26);
    body.lineTo(9, 19.5);
    body.closeSubpath();
    fillPath(painter, body, speaker);
}

void drawSoundOn(QPainter &painter)
{
    drawSpeaker(painter);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(wave, 2, Qt::SolidLine, Qt::RoundCap));
    for (const qreal radius : { 4.5, 8.5, 12.5 }) {
        const QRectF box(16.5 - radius, 16 - radius, 2 * radius, 2 * radius);
        // A quarter circle centred on the mouth of the horn and opening to the right. The widest
        // reaches x 29, or 30 with half the pen, so a larger radius would soon be cut off at 32.
        painter.drawArc(box, -45 * 16, 90 * 16);
    }
}

void drawSoundOff(QPainter &painter)
{
    drawSpeaker(painter);
    stroke(painter, cross, 3, QLineF(20, 11, 28, 21));
    stroke(painter, cross, 3, QLineF(28, 11, 20, 21));
}

// The face behind the hands; the hands turn about (15.7, 14.3), the centre the program draws them from.
void drawClockFace(QPainter &painter)
{
    const QPointF centre(15.67, 14.33);
    painter.setPen(QPen(QColor(60, 60, 110), 1.6));
    painter.setBrush(QColor(255, 252, 236));
    painter.drawEllipse(centre, 14, 14);
    for (int hour = 0; hour < 12; ++hour) {
        const qreal angle = hour * 30 * M_PI / 180;
        const qreal outer = 12.2;
        // Hours 0, 3, 6 and 9 get longer and thicker marks; all twelve end at the same outer
        // radius, inside the rim.
        const qreal inner = hour % 3 == 0 ? 9.6 : 10.9;
        // Sine and negated cosine make the angle run clockwise from the top: hour 0 gives (0, -1),
        // hour 3 gives (1, 0).
        const QPointF direction(std::sin(angle), -std::cos(angle));
        stroke(painter, QColor(60, 60, 110), hour % 3 == 0 ? 1.5 : 0.9,
               QLineF(centre + direction * inner, centre + direction * outer));
    }
}

} // namespace

QImage drawSprite(Sprite sprite, int scale)
{
    switch (sprite) {
    case Sprite::WalkRight:
        return render(scale, [](QPainter &p) { drawGirl(p, Gait::Walk); });
    // The speed lines are drawn in the same callback as the girl, so they are mirrored with her
    // and stay behind her, at x 27.5 to 31.5.
    case Sprite::Turned:
        return render(
            scale,
            [](QPainter &p) {
                drawGirl(p, Gait::Run);
                drawSpeedLines(p);
            },
            Facing::Left);
    case Sprite::WalkLeft:
        return render(
            scale, [](QPainter &p) { drawGirl(p, Gait::Walk); }, Facing::Left);
    case Sprite::CompanionRight:
        return render(scale, drawCompanion);
    case Sprite::CompanionLeft:
        return render(scale, drawCompanion, Facing::Left);
    case Sprite::SoundOn:
        return render(scale, drawSoundOn);
    case Sprite::SoundOff:
        return render(scale, drawSoundOff);
    case Sprite::ClockFace:
        return render(scale, drawClockFace);
    }
    // Reached only by a value outside the enum, which yields a null image.
    return {};
}
