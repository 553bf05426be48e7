/*
 * Paints the tarot cards' faces, their back and the table they lie on, and reduces an image to 256
 * colours. face looks up the card's design, lays down frame and sky, lets drawSymbol paint the
 * emblem from helpers such as star, heart and crescent, and adds the texts. face and back draw in
 * small-picture units under a scaled painter, whereas table computes each device pixel itself.
 * toLowColours is a separate step that works on any finished image. No state is kept between
 * calls; what the functions share are constants.
 */
#include "CardArt.h"

#include "tarot/CardPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <numbers>

namespace CardArt {
namespace {

// Both strings must end in a null character, because face passes them to QString::fromUtf16
// without a length. The colours are packed as 0xAARRGGBB.
struct CardDesign {
    const char16_t *numeral;
    const char16_t *name;
    QRgb top;
    QRgb bottom;
};

// Numeral, short name and the two colours of the sky behind each card's symbol.
constexpr std::array<CardDesign, tarotCardCount> designs { {
    { u"I", u"魔術師", 0xFFE8B04A, 0xFF8A3A18 },  { u"II", u"女皇帝", 0xFF3C4F9A, 0xFF141A40 },
    { u"III", u"女帝", 0xFF8CCB6A, 0xFF2E6A2A },  { u"IV", u"皇帝", 0xFFD8583A, 0xFF6A1A10 },
    { u"V", u"法皇", 0xFFB8A8D8, 0xFF4A3A78 },    { u"VI", u"恋人", 0xFFF4A6B8, 0xFFB04468 },
    { u"VII", u"戦車", 0xFF7AB8E8, 0xFF244C84 },  { u"VIII", u"力", 0xFFF0C860, 0xFFA86A14 },
    { u"IX", u"隠者", 0xFF5A5A78, 0xFF14141E },   { u"X", u"運命の輪", 0xFF6AC8C8, 0xFF1E6470 },
    { u"XI", u"正義", 0xFFD0D0D8, 0xFF60607A },   { u"XII", u"吊された男", 0xFF88B8A0, 0xFF2A5444 },
    { u"XIII", u"死神", 0xFF6A6A6A, 0xFF101010 }, { u"XIV", u"節制", 0xFF9AD8F0, 0xFF3A7AA8 },
    { u"XV", u"悪魔", 0xFF8A2A2A, 0xFF200808 },   { u"XVI", u"塔", 0xFF6A5A8A, 0xFF181028 },
    { u"XVII", u"星", 0xFF2A3A8A, 0xFF080C30 },   { u"XVIII", u"月", 0xFF3A4A6A, 0xFF0C1020 },
    { u"XIX", u"太陽", 0xFFFFE070, 0xFFF08A20 },  { u"XX", u"審判", 0xFF9AB0E0, 0xFF4A5AA0 },
    { u"XXI", u"世界", 0xFF4AA8E0, 0xFF1A3A88 },  { u"0", u"愚者", 0xFFB8E0F8, 0xFF5A98C8 },
} };

const QColor gold(0xF2, 0xC8, 0x4A);
const QColor paleGold(0xFF, 0xEC, 0xA8);
const QColor ink(0x20, 0x14, 0x10);
const QColor ivory(0xFA, 0xF2, 0xDC);
const QColor silver(0xE0, 0xE4, 0xEC);

// Unscaled units: the painters in face and back carry the scale, so coordinates built from these
// hold for any size.
constexpr int width = cardPictureSize.width();
constexpr int height = cardPictureSize.height();
// The symbol is drawn in a box of 36 x 36 around this centre.
const QPointF centre(width / 2.0, 32.0);

// Goes round 2 * points corners at equal angles, with outer tips at even steps and inner notches
// at odd ones. For 5 points a corner comes every 36 degrees. As y grows downward, the default turn
// of -pi/2 puts the first tip straight up.
QPainterPath star(QPointF at, double outer, double inner, int points, double turn = -std::numbers::pi / 2)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 ? inner : outer;
        const double angle = turn + i * std::numbers::pi / points;
        const QPointF p(at.x() + radius * std::cos(angle), at.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Runs from the bottom tip up the left lobe to the notch and back down the mirrored right one.
// With size 9 the tip lies 8.1 below `at` and the notch 3.15 above it.
QPainterPath heart(QPointF at, double size)
{
    QPainterPath path;
    path.moveTo(at.x(), at.y() + size * 0.9);
    path.cubicTo(at.x() - size * 1.4, at.y() - size * 0.1, at.x() - size * 0.6, at.y() - size * 1.1, at.x(),
                 at.y() - size * 0.35);
    path.cubicTo(at.x() + size * 0.6, at.y() - size * 1.1, at.x() + size * 1.4, at.y() - size * 0.1, at.x(),
                 at.y() + size * 0.9);
    return path;
}

// Two curves go round the right loop and two round the left, all meeting at the crossing point
// `at`. The caller's pen sets colour and thickness; the brush is cleared so the loops stay open,
// and it remains cleared afterwards.
void infinity(QPainter &p, QPointF at, double size)
{
    QPainterPath path;
    path.moveTo(at);
    path.cubicTo(at + QPointF(size * 0.5, -size * 0.6), at + QPointF(size * 1.1, -size * 0.3), at + QPointF(size, 0));
    path.cubicTo(at + QPointF(size * 1.1, size * 0.3), at + QPointF(size * 0.5, size * 0.6), at);
    path.cubicTo(at + QPointF(-size * 0.5, -size * 0.6), at + QPointF(-size * 1.1, -size * 0.3), at - QPointF(size, 0));
    path.cubicTo(at + QPointF(-size * 1.1, size * 0.3), at + QPointF(-size * 0.5, size * 0.6), at);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Long and short rays take turns, so `rays` should be even or two long ones end up side by side.
// With radius 9 the rays start at 9.9 and reach 16.2 or 13.05. The pen and brush are changed for
// the caller too.
void sun(QPainter &p, QPointF at, double radius, int rays)
{
    p.setPen(QPen(paleGold, 1.2));
    for (int i = 0; i < rays; ++i) {
        const double angle = i * 2 * std::numbers::pi / rays;
        const double length = i % 2 ? radius * 1.45 : radius * 1.8;
        p.drawLine(at + QPointF(radius * 1.1 * std::cos(angle), radius * 1.1 * std::sin(angle)),
                   at + QPointF(length * std::cos(angle), length * std::sin(angle)));
    }
    QRadialGradient glow(at, radius);
    glow.setColorAt(0, QColor(0xFF, 0xFA, 0xD0));
    glow.setColorAt(1, gold);
    p.setPen(QPen(QColor(0xC0, 0x70, 0x10), 1));
    p.setBrush(glow);
    p.drawEllipse(at, radius, radius);
}

// Cuts a smaller circle, shifted up and to the right, out of the full one. With radius 12 the cut
// has radius 10.2 and is shifted by (5.4, -2.4). Subtracting the paths lets the sky gradient show
// through, which a disc painted on top could not do. The painter is left without a pen.
void crescent(QPainter &p, QPointF at, double radius, const QColor &colour)
{
    QPainterPath full;
    full.addEllipse(at, radius, radius);
    QPainterPath bite;
    bite.addEllipse(at + QPointF(radius * 0.45, -radius * 0.2), radius * 0.85, radius * 0.85);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(full.subtracted(bite));
}

// Paints the emblem for cards 1 to 22 and nothing for other numbers. Later strokes cover earlier
// ones, so the order within a case matters. The painter's pen and brush are left changed, and face
// restores them afterwards.
void drawSymbol(QPainter &p, int card)
{
    const double cx = centre.x();
    const double cy = centre.y();
    // Cards 4 and 7 draw with this pen without setting one first; the other cases choose their
    // own.
    p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (card) {
    case 1: // the magician's wand under the sign of infinity
        p.setPen(QPen(paleGold, 1.4));
        infinity(p, { cx, cy - 11 }, 7);
        p.setPen(QPen(ivory, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - 9, cy + 15), QPointF(cx + 7, cy - 3));
        p.setPen(Qt::NoPen);
        p.setBrush(paleGold);
        p.drawPath(star({ cx + 8, cy - 4 }, 5, 2, 5));
        break;
    case 2: // two pillars and the moon between them
        p.setPen(QPen(ink, 0.8));
        p.setBrush(QColor(0x18, 0x18, 0x20));
        p.drawRect(QRectF(cx - 15, cy - 14, 6, 31));
        p.setBrush(ivory);
        p.drawRect(QRectF(cx + 9, cy - 14, 6, 31));
        // Comes after the pillars because crescent removes the pen that outlines them.
        crescent(p, { cx, cy - 2 }, 7, silver);
        break;
    case 3: { // the sign of Venus crowned with stars
        p.setPen(QPen(QColor(0xFF, 0xF0, 0xF0), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(cx, cy - 4), 8, 8);
        p.drawLine(QPointF(cx, cy + 4), QPointF(cx, cy + 16));
        p.drawLine(QPointF(cx - 5, cy + 11), QPointF(cx + 5, cy + 11));
        p.setPen(Qt::NoPen);
        p.setBrush(paleGold);
        // The stars stand 7 apart, and the absolute value lowers the outer two by 1.5, so the row
        // forms a shallow arch.
        for (int i = -1; i <= 1; ++i)
            p.drawPath(star({ cx + i * 7.0, cy - 16 + std::abs(i) * 1.5 }, 2.8, 1.1, 5));
        break;
    }
    case 4: { // a crown over the stone throne
        p.setBrush(QColor(0x9A, 0x9A, 0xA4));
        p.drawRect(QRectF(cx - 11, cy, 22, 16));
        p.drawLine(QPointF(cx - 11, cy + 6), QPointF(cx + 11, cy + 6));
        QPainterPath crown;
        crown.moveTo(cx - 11, cy - 3);
        crown.lineTo(cx - 11, cy - 13);
        crown.lineTo(cx - 5.5, cy - 7);
        crown.lineTo(cx, cy - 16);
        crown.lineTo(cx + 5.5, cy - 7);
        crown.lineTo(cx + 11, cy - 13);
        crown.lineTo(cx + 11, cy - 3);
        crown.closeSubpath();
        p.setBrush(gold);
        p.drawPath(crown);
        break;
    }
    case 5: // the triple cross
        p.setPen(QPen(paleGold, 2.4, Qt::SolidLine, Qt::RoundCap));
        // One upright and three bars, each 6 lower than the one before and reaching 3 further to
        // both sides: 5, 8 and 11.
        p.drawLine(QPointF(cx, cy - 16), QPointF(cx, cy + 17));
        p.drawLine(QPointF(cx - 5, cy - 10), QPointF(cx + 5, cy - 10));
        p.drawLine(QPointF(cx - 8, cy - 4), QPointF(cx + 8, cy - 4));
        p.drawLine(QPointF(cx - 11, cy + 2), QPointF(cx + 11, cy + 2));
        break;
    case 6: // two hearts
        p.setPen(QPen(QColor(0x70, 0x10, 0x28), 1));
        p.setBrush(QColor(0xE8, 0x20, 0x48));
        p.drawPath(heart({ cx - 5, cy - 2 }, 9));
        p.setBrush(QColor(0xFF, 0x90, 0xA8));
        // Drawn second so that the paler heart overlaps the darker one.
        p.drawPath(heart({ cx + 6, cy + 3 }, 8));
        break;
    case 7: { // the chariot under its starry canopy
        p.setBrush(QColor(0xC8, 0xD0, 0xE0));
        p.drawRect(QRectF(cx - 12, cy - 2, 24, 11));
        p.setBrush(QColor(0x20, 0x30, 0x70));
        p.drawRect(QRectF(cx - 13, cy - 12, 26, 5));
        p.drawLine(QPointF(cx - 12, cy - 7), QPointF(cx - 12, cy - 2));
        p.drawLine(QPointF(cx + 12, cy - 7), QPointF(cx + 12, cy - 2));
        p.setBrush(gold);
        // Each pass draws one wheel: a disc of radius 5, then a cross of spokes reaching 4 from
        // the hub, just short of the rim.
        for (double x : { cx - 8.0, cx + 8.0 }) {
            p.drawEllipse(QPointF(x, cy + 12), 5, 5);
            p.drawLine(QPointF(x - 4, cy + 12), QPointF(x + 4, cy + 12));
            p.drawLine(QPointF(x, cy + 8), QPointF(x, cy + 16));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(paleGold);
        p.drawPath(star({ cx, cy - 9.5 }, 2.2, 0.9, 5));
        break;
    }
    case 8: { // the lion's head and the sign of infinity
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0xC8, 0x70, 0x18));
        // The notches at 9 lie close to the tips at 13, which gives a jagged mane rather than a
        // star. The face of radius 7.5 then covers its middle.
        p.drawPath(star({ cx, cy + 3 }, 13, 9, 12));
        p.setBrush(QColor(0xF8, 0xD0, 0x70));
        p.drawEllipse(QPointF(cx, cy + 3), 7.5, 7.5);
        p.setBrush(ink);
        p.drawEllipse(QPointF(cx - 2.8, cy + 1.5), 1, 1);
        p.drawEllipse(QPointF(cx + 2.8, cy + 1.5), 1, 1);
        p.drawLine(QPointF(cx - 2, cy + 6), QPointF(cx + 2, cy + 6));
        p.setPen(QPen(ivory, 1.4));
        infinity(p, { cx, cy - 15 }, 6);
        break;
    }
    case 9: // the lantern with its star, on a staff
        p.setPen(QPen(QColor(0xA0, 0x80, 0x50), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx + 9, cy - 16), QPointF(cx + 9, cy + 17));
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0xFF, 0xE8, 0x90));
        p.drawRect(QRectF(cx - 10, cy - 8, 13, 16));
        // The hook rises from the middle of the lantern's top, at cx - 3.5, and then runs across
        // to the staff at cx + 9.
        p.drawLine(QPointF(cx - 3.5, cy - 8), QPointF(cx - 3.5, cy - 12));
        p.drawLine(QPointF(cx - 3.5, cy - 12), QPointF(cx + 9, cy - 12));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xA0, 0x20));
        p.drawPath(star({ cx - 3.5, cy }, 5, 2.6, 6));
        break;
    case 10: { // the wheel with eight spokes
        p.setPen(QPen(paleGold, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre + QPointF(0, 1), 14, 14);
        p.setPen(QPen(paleGold, 1));
        p.drawEllipse(centre + QPointF(0, 1), 9, 9);
        for (int i = 0; i < 8; ++i) {
            const double a = i * std::numbers::pi / 4;
            // The wheel sits 1 below the centre, so both ends of a spoke carry that 1. The spokes
            // come every 45 degrees, and the hub drawn afterwards hides their crossing.
            p.drawLine(centre + QPointF(0, 1), centre + QPointF(14 * std::cos(a), 1 + 14 * std::sin(a)));
        }
        p.setBrush(gold);
        p.drawEllipse(centre + QPointF(0, 1), 3, 3);
        break;
    }
    case 11: // the scales and the sword
        p.setPen(QPen(silver, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx, cy - 17), QPointF(cx, cy + 17));
        p.drawLine(QPointF(cx - 5, cy + 11), QPointF(cx + 5, cy + 11));
        p.setPen(QPen(gold, 1.4));
        p.drawLine(QPointF(cx - 14, cy - 9), QPointF(cx + 14, cy - 9));
        for (double x : { cx - 12.0, cx + 12.0 }) {
            p.drawLine(QPointF(x, cy - 9), QPointF(x - 5, cy + 1));
            p.drawLine(QPointF(x, cy - 9), QPointF(x + 5, cy + 1));
            p.setBrush(gold);
            // Qt counts these angles in sixteenths of a degree, anticlockwise from three o'clock.
            // Starting at 180 and spanning 180 gives the lower half, so the pan's flat side lies
            // at cy + 1, where the two cords end.
            p.drawChord(QRectF(x - 6, cy - 4, 12, 10), 180 * 16, 180 * 16);
        }
        break;
    case 12: // hanging head down from the tau cross
        p.setPen(QPen(QColor(0x6A, 0x40, 0x20), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - 13, cy - 15), QPointF(cx + 13, cy - 15));
        p.drawLine(QPointF(cx - 11, cy - 15), QPointF(cx - 11, cy + 17));
        p.drawLine(QPointF(cx + 11, cy - 15), QPointF(cx + 11, cy + 17));
        p.setPen(QPen(ivory, 1.6, Qt::SolidLine, Qt::RoundCap));
        // The figure is built from the top down: the straight leg from the beam, the bent leg, the
        // arms sloping downward from the body, and the head as the lowest part.
        p.drawLine(QPointF(cx, cy - 15), QPointF(cx, cy - 8));
        p.drawLine(QPointF(cx, cy - 8), QPointF(cx, cy + 5));
        p.drawLine(QPointF(cx, cy - 8), QPointF(cx + 5, cy - 4));
        p.drawLine(QPointF(cx + 5, cy - 4), QPointF(cx, cy - 1));
        p.drawLine(QPointF(cx, cy + 1), QPointF(cx - 5, cy + 6));
        p.drawLine(QPointF(cx, cy + 1), QPointF(cx + 5, cy + 6));
        p.setPen(QPen(ink, 0.8));
        p.setBrush(QColor(0xF8, 0xE0, 0x90));
        p.drawEllipse(QPointF(cx, cy + 9), 3.5, 3.5);
        break;
    case 13: { // the scythe
        p.setPen(QPen(QColor(0x9A, 0x70, 0x40), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - 8, cy + 17), QPointF(cx + 6, cy - 16));
        QPainterPath blade;
        blade.moveTo(cx + 6, cy - 16);
        // The first curve is the outer edge from the top of the staff to the point, the second the
        // inner edge back to the staff. The gap between them makes the blade, widest at the staff.
        blade.cubicTo(cx - 4, cy - 20, cx - 14, cy - 12, cx - 16, cy - 2);
        blade.cubicTo(cx - 11, cy - 10, cx - 3, cy - 13, cx + 5, cy - 12);
        blade.closeSubpath();
        p.setPen(QPen(QColor(0x60, 0x60, 0x68), 0.8));
        p.setBrush(silver);
        p.drawPath(blade);
        p.setPen(Qt::NoPen);
        p.setBrush(ivory);
        // A skull beside the staff; the two dark eyes must follow the pale oval to show on it.
        p.drawEllipse(QPointF(cx + 6, cy + 8), 5, 5.5);
        p.setBrush(ink);
        p.drawEllipse(QPointF(cx + 4, cy + 7), 1.4, 1.6);
        p.drawEllipse(QPointF(cx + 8, cy + 7), 1.4, 1.6);
        break;
    }
    case 14: { // water poured from one cup into the other
        p.setPen(QPen(ink, 1));
        p.setBrush(gold);
        QPainterPath upper;
        upper.moveTo(cx - 15, cy - 14);
        upper.lineTo(cx - 5, cy - 14);
        upper.lineTo(cx - 7, cy - 5);
        upper.lineTo(cx - 13, cy - 5);
        upper.closeSubpath();
        p.drawPath(upper);
        // The second cup is the same path moved by (18, 20). Its rim then runs from cx + 3 to cx +
        // 13 at cy + 6, and the stream below ends in the middle of it, at cx + 8.
        p.drawPath(upper.translated(18, 20));
        p.setPen(QPen(QColor(0xE8, 0xFA, 0xFF), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath stream;
        stream.moveTo(cx - 5, cy - 12);
        stream.cubicTo(cx + 4, cy - 12, cx + 8, cy - 2, cx + 8, cy + 6);
        p.drawPath(stream);
        break;
    }
    case 15: { // the horned, inverted star
        p.setPen(QPen(QColor(0xFF, 0x60, 0x30), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath pentagram;
        // Steps of 144 degrees skip one corner each time, which makes the lines cross into a star.
        // The start at pi/2 points down, and the sixth point repeats the first to close the
        // figure.
        for (int i = 0; i <= 5; ++i) {
            const double a = std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
            const QPointF pt(cx + 12 * std::cos(a), cy + 4 + 12 * std::sin(a));
            if (i == 0)
                pentagram.moveTo(pt);
            else
                pentagram.lineTo(pt);
        }
        p.drawPath(pentagram);
        p.drawEllipse(QPointF(cx, cy + 3), 13, 13);
        p.setPen(QPen(QColor(0xE8, 0xD8, 0xB0), 2.2, Qt::SolidLine, Qt::RoundCap));
        // The angles are again sixteenths of a degree. The horns cover 10 to 160 and 20 to 170
        // degrees, which makes them mirror images of each other.
        p.drawArc(QRectF(cx - 17, cy - 17, 11, 12), 10 * 16, 150 * 16);
        p.drawArc(QRectF(cx + 6, cy - 17, 11, 12), 20 * 16, 150 * 16);
        break;
    }
    case 16: { // the tower struck by lightning
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0x90, 0x80, 0x78));
        p.drawRect(QRectF(cx - 8, cy - 8, 16, 25));
        // The merlons start at cx - 8, cx - 2 and cx + 4, each 4 wide with gaps of 2, so the last
        // one ends flush with the wall at cx + 8. They stand on the wall's top at cy - 8.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(cx - 8 + i * 6, cy - 12, 4, 4));
        p.setBrush(QColor(0xFF, 0xD0, 0x40));
        p.drawRect(QRectF(cx - 2, cy, 4, 6));
        QPainterPath bolt;
        bolt.moveTo(cx + 17, cy - 19);
        bolt.lineTo(cx + 8, cy - 14);
        bolt.lineTo(cx + 12, cy - 13);
        bolt.lineTo(cx + 3, cy - 9);
        bolt.lineTo(cx + 9, cy - 15);
        bolt.lineTo(cx + 5, cy - 16);
        bolt.closeSubpath();
        p.setPen(QPen(QColor(0xA0, 0x80, 0x20), 0.6));
        p.setBrush(QColor(0xFF, 0xFF, 0x80));
        p.drawPath(bolt);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0x70, 0x20));
        p.drawPath(star({ cx - 9, cy - 12 }, 4, 2, 6));
        break;
    }
    case 17: // the great star and the small ones
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xF8, 0xC0));
        p.drawPath(star(centre, 15, 5, 8));
        p.setBrush(paleGold);
        for (const QPointF &at : { QPointF(cx - 14, cy - 14), QPointF(cx + 14, cy - 13), QPointF(cx - 13, cy + 14),
                                   QPointF(cx + 14, cy + 14) })
            p.drawPath(star(at, 3, 1.2, 4));
        break;
    case 18: // the moon over falling drops
        crescent(p, { cx - 2, cy - 5 }, 12, QColor(0xF0, 0xF0, 0xC8));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x90, 0xC8, 0xFF));
        // Five drops, 6 apart and centred on cx; the odd ones hang 3 lower.
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(cx - 12 + i * 6, cy + 12 + (i % 2) * 3), 1.4, 2.2);
        break;
    case 19: // the sun
        sun(p, centre, 9, 16);
        break;
    case 20: { // the trumpet of the call
        p.setPen(QPen(QColor(0xFF, 0xFF, 0xE0), 0.8));
        // The angles run from 1.1 pi to 1.9 pi, where the sine is negative, so the rays fan upward
        // from the horn's narrow end. Their length of 30 goes past the picture field, and the clip
        // set in face trims them.
        for (int i = 0; i < 9; ++i) {
            const double a = std::numbers::pi * (1.1 + i * 0.1);
            p.drawLine(QPointF(cx + 12, cy - 12), QPointF(cx + 12 + 30 * std::cos(a), cy - 12 + 30 * std::sin(a)));
        }
        QPainterPath horn;
        horn.moveTo(cx + 12, cy - 14);
        horn.lineTo(cx - 10, cy + 6);
        horn.lineTo(cx - 6, cy + 10);
        horn.closeSubpath();
        p.setPen(QPen(ink, 1));
        p.setBrush(gold);
        p.drawPath(horn);
        p.setBrush(QColor(0xF0, 0xF0, 0xF0));
        p.drawRect(QRectF(cx - 4, cy + 2, 8, 7));
        p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 1.4));
        p.drawLine(QPointF(cx, cy + 2.5), QPointF(cx, cy + 8.5));
        p.drawLine(QPointF(cx - 3.5, cy + 5.5), QPointF(cx + 3.5, cy + 5.5));
        break;
    }
    case 21: { // the wreath of the world and the four corners
        p.setPen(QPen(QColor(0x40, 0xB0, 0x40), 3));
        p.setBrush(Qt::NoBrush);
        // Taller than wide, 10 by 15, to leave room for the four corner dots at cx - 15 and cx +
        // 15.
        p.drawEllipse(centre + QPointF(0, 1), 10, 15);
        p.setPen(QPen(QColor(0xD0, 0x30, 0x30), 1.2));
        p.drawLine(QPointF(cx - 3, cy - 14), QPointF(cx + 3, cy - 12));
        p.drawLine(QPointF(cx - 3, cy + 16), QPointF(cx + 3, cy + 14));
        p.setPen(Qt::NoPen);
        p.setBrush(paleGold);
        for (const QPointF &at : { QPointF(cx - 15, cy - 14), QPointF(cx + 15, cy - 14), QPointF(cx - 15, cy + 16),
                                   QPointF(cx + 15, cy + 16) })
            p.drawEllipse(at, 2.5, 2.5);
        p.setBrush(ivory);
        p.drawPath(star(centre + QPointF(0, 1), 4, 1.6, 5));
        break;
    }
    case 22: { // a bundle on a stick, a step from the cliff, under the sun
        // Card 22 is the one with the numeral 0. The sun goes first as the background, and since
        // it changes the pen and brush, both are set again for the cliff.
        sun(p, { cx + 10, cy - 11 }, 4, 10);
        p.setPen(QPen(ink, 0.8));
        p.setBrush(QColor(0x80, 0x60, 0x40));
        QPainterPath cliff;
        cliff.moveTo(cx - 18, cy + 18);
        cliff.lineTo(cx - 18, cy + 8);
        cliff.lineTo(cx + 4, cy + 6);
        cliff.lineTo(cx + 6, cy + 18);
        cliff.closeSubpath();
        p.drawPath(cliff);
        p.setPen(QPen(QColor(0x70, 0x40, 0x20), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - 12, cy + 4), QPointF(cx + 2, cy - 12));
        p.setPen(QPen(ink, 0.8));
        p.setBrush(QColor(0xE0, 0x40, 0x40));
        // Drawn after the stick so that the bundle hides the stick's upper end.
        p.drawEllipse(QPointF(cx + 2, cy - 9), 4.5, 4);
        p.setBrush(ivory);
        p.drawEllipse(QPointF(cx - 6, cy + 2), 2.6, 2.6);
        break;
    }
    default:
        break;
    }
}

// Sizes are in pixels rather than points, so the lettering keeps its proportion to the picture
// whatever the screen resolution; the painter's scale enlarges it with the rest.
QFont fontOf(int pixelSize, bool bold, const QString &family)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

// Returns the full face of one card as an opaque image, cardPictureSize times scale in size.
QImage face(int card, int scale)
{
    // Cards count from 1 and the table from 0. A card of 0 turns into a huge index, and at() then
    // throws std::out_of_range, as it does for a card beyond the last row.
    const CardDesign &design = designs.at(size_t(card - 1));
    QImage image(cardPictureSize * scale, QImage::Format_RGB32);
    image.fill(ivory);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);

    // Frame, then the picture field with its sky.
    p.setPen(QPen(QColor(0x8A, 0x60, 0x20), 1));
    p.setBrush(Qt::NoBrush);
    // A pen one unit wide is centred on its line, so the half-unit inset makes the frame fill the
    // outermost unit exactly instead of losing half of it outside the image.
    p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
    // The field spans y from 13 to 53, between the strip for the numeral, which ends at 13, and
    // the one for the name, which begins at 54.
    const QRectF field(4, 13, width - 8, 40);
    QLinearGradient sky(field.topLeft(), field.bottomLeft());
    sky.setColorAt(0, QColor::fromRgb(design.top));
    sky.setColorAt(1, QColor::fromRgb(design.bottom));
    p.setPen(QPen(gold, 1));
    p.setBrush(sky);
    p.drawRect(field);
    p.save();
    // Symbols may reach past the field: on card 16 the bolt starts at cy - 19 = 13, while the clip
    // begins at 14. The inset of 1 protects the gold border.
    p.setClipRect(field.adjusted(1, 1, -1, -1));
    drawSymbol(p, card);
    // Without this the clip would still apply and cut off the numeral and the name.
    p.restore();

    p.setPen(QColor(0x5A, 0x30, 0x10));
    p.setFont(fontOf(9, true, QStringLiteral("serif")));
    p.drawText(QRectF(0, 2, width, 11), Qt::AlignCenter, QString::fromUtf16(design.numeral));
    const QString name = QString::fromUtf16(design.name);
    // Longer names get smaller letters to fit the width. The size counts UTF-16 units: 運命の輪 has 4
    // and keeps 9 pixels, 吊された男 has 5 and gets 7.
    p.setFont(fontOf(name.size() > 4 ? 7 : 9, false, QStringLiteral("IPAGothic")));
    p.setPen(ink);
    p.drawText(QRectF(1, 54, width - 2, 14), Qt::AlignCenter, name);
    return image;
}

// Takes no card number, so all cards share this back. It is layered from the night gradient up
// through the lattice, the borders and the emblem to the corner stars.
QImage back(int scale)
{
    QImage image(cardPictureSize * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QLinearGradient night(0, 0, 0, height);
    night.setColorAt(0, QColor(0x30, 0x18, 0x60));
    night.setColorAt(1, QColor(0x10, 0x08, 0x30));
    // Covers the whole image, which is why the uninitialised pixels need no earlier fill.
    p.fillRect(QRect(QPoint(0, 0), cardPictureSize), night);

    // A lattice of small diamonds behind the emblem.
    p.setPen(QPen(QColor(0x58, 0x40, 0x98), 0.8));
    // Each step draws one line falling to the right and one rising, and their crossings form the
    // diamonds. The start at -height brings in the lines that enter through the left edge;
    // starting at 0 would leave that side's corners without them.
    for (int d = -height; d < width + height; d += 8) {
        p.drawLine(QPointF(d, 0), QPointF(d + height, height));
        p.drawLine(QPointF(d, height), QPointF(d + height, 0));
    }
    p.setPen(QPen(gold, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 2, width - 4, height - 4));
    p.setPen(QPen(paleGold, 0.6));
    p.drawRect(QRectF(4.5, 4.5, width - 9, height - 9));

    const QPointF middle(width / 2.0, height / 2.0);
    p.setPen(QPen(QColor(0x20, 0x10, 0x40), 2));
    p.setBrush(QColor(0x20, 0x10, 0x40));
    // The dark disc wipes the lattice out behind the emblem. The gold ring is a separate stroke on
    // top of its edge.
    p.drawEllipse(middle, 15, 15);
    p.setPen(QPen(gold, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(middle, 15, 15);
    // One triangle points up and the other down, and together they make a six-pointed star. The
    // fourth point of each repeats the first, which closes the outline.
    for (double turn : { -std::numbers::pi / 2, std::numbers::pi / 2 }) {
        QPainterPath triangle;
        for (int i = 0; i <= 3; ++i) {
            const double a = turn + i * 2 * std::numbers::pi / 3;
            const QPointF pt = middle + QPointF(12 * std::cos(a), 12 * std::sin(a));
            if (i == 0)
                triangle.moveTo(pt);
            else
                triangle.lineTo(pt);
        }
        p.drawPath(triangle);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(paleGold);
    for (const QPointF &at :
         { QPointF(10, 10), QPointF(width - 10, 10), QPointF(10, height - 10), QPointF(width - 10, height - 10) })
        p.drawPath(star(at, 3, 1.2, 4));
    return image;
}

// Works backwards from each pixel to the spot on the floor it shows, instead of drawing tiles.
// Lengths are in unscaled picture units, so a larger scale shows the same view with finer detail.
QImage table(int scale)
{
    // Each pixel samples the floor four times; the floor is a plane below the eye, seen towards a far horizon.
    const QSize size = tablePictureSize;
    QImage image(size * scale, QImage::Format_RGB32);
    const double horizon = 14;
    const double focal = 300;
    const double tile = 0.22;
    const double cx = size.width() / 2.0;
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            double r = 0, g = 0, b = 0;
            for (int s = 0; s < 4; ++s) {
                // The four samples sit at 0.25 and 0.75 of the pixel in both directions. Dividing
                // by scale brings them back to unscaled units.
                const double sy = (y + 0.25 + (s / 2) * 0.5) / scale;
                const double sx = (x + 0.25 + (s % 2) * 0.5) / scale;
                // There is no floor at or above the horizon, so these samples get a fixed dark
                // tone. The test also keeps the divisor below from being zero or negative.
                if (sy <= horizon) {
                    r += 6, g += 4, b += 14;
                    continue;
                }
                // Depth falls as the row moves down: 10 rows below the horizon it is 30, 100 rows
                // below it is 3.
                const double depth = focal / (sy - horizon);
                // The same sideways distance spans more columns near the eye: a tile of 0.22 is
                // 2.2 columns wide 10 rows below the horizon and 22 columns wide 100 rows below.
                // int() cuts toward zero, so without the shift the tiles on both sides of the
                // middle would merge into one; 1000 is even, so the shift leaves the colours as
                // they were.
                const double u = (sx - cx) / (sy - horizon) + 1000 * tile;
                const bool light = (int(u / tile) + int(depth / tile)) % 2 == 0;
                // Far tiles fade into the dark.
                const double near = std::clamp((sy - horizon) / (size.height() - horizon), 0.0, 1.0);
                // Brightness runs from 0.25 at the horizon to 1 at the bottom edge. The power of
                // 0.6 makes it rise early: halfway down it is already about 0.74.
                const double fade = 0.25 + 0.75 * std::pow(near, 0.6);
                const double base[3] = { light ? 58.0 : 16.0, light ? 44.0 : 12.0, light ? 92.0 : 30.0 };
                r += base[0] * fade, g += base[1] * fade, b += base[2] * fade;
            }
            // The mean of the four samples softens the tile edges and blends the far tiles, which
            // are smaller than a pixel.
            line[x] = qRgb(int(r / 4), int(g / 4), int(b / 4));
        }
    }
    return image;
}

// Computes each pixel's index directly from its colour levels, with no search through the palette.
// With `dither` the rounding depends on the pixel's position, without it on the colour alone.
QImage toLowColours(const QImage &image, bool dither)
{
    // A 6 x 6 x 6 colour cube and 40 greys: 256 colours, the kind a paletted display offers every program.
    QList<QRgb> palette;
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b)
                palette << qRgb(r * 51, g * 51, b * 51);
        }
    }
    // The greys run from 6 to 240 and take entries 216 to 255. They must stay behind the cube,
    // which has to start at entry 0.
    for (int i = 0; i < 40; ++i) {
        const int grey = 6 + i * 6;
        palette << qRgb(grey, grey, grey);
    }

    // Smooth shades get an ordered dither, as the displays of that kind drew them; flat pictures take the nearest
    // level of each channel.
    static constexpr int bayer[4][4] = { { 0, 8, 2, 10 }, { 12, 4, 14, 6 }, { 3, 11, 1, 9 }, { 15, 7, 13, 5 } };
    // Guarantees one QRgb per pixel, which the cast of the scan lines below depends on, whatever
    // format the caller passes.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage indexed(source.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            // The dither threshold lies between 1/32 and 31/32 and repeats every 4 pixels both
            // ways; the fixed 0.5 is plain rounding to the nearest level.
            const double threshold = dither ? (bayer[y % 4][x % 4] + 0.5) / 16.0 : 0.5;
            // The levels are 51 apart. A value of 60 is 1.18 levels: plain rounding gives 1, while
            // dithering gives 2 in the three cells of 16 whose entry is 13 or more, so the area
            // averages about 1.19.
            const auto level = [threshold](int value) { return std::min(5, int(value / 51.0 + threshold)); };
            // The levels 5, 3 and 1 give 180 + 18 + 1 = 199, the cube entry for (255, 153, 51).
            out[x] = uchar(level(qRed(in[x])) * 36 + level(qGreen(in[x])) * 6 + level(qBlue(in[x])));
        }
    }
    return indexed;
}

} // namespace CardArt
