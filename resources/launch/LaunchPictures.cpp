/*
 * Paints small icons and button faces pixel by pixel in a fixed set of flat colours. The icon
 * functions pass a drawing routine to drawn(), which supplies a transparent 32 x 32 canvas and
 * tells the routine whether to use colour or only black and white. The palette functions share
 * paletteButton() and differ only in height and look. Antialiasing is not switched on, since
 * blended edge pixels would bring in colours outside the set.
 */
#include "LaunchPictures.h"

#include <QPainter>
#include <QPolygon>

namespace LaunchPictures {
namespace {

// These values are all entries of the 16-colour VGA palette too. IndexedPictures looks colours up
// by exact match, so a new shade here has to come from that palette.
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor grey(128, 128, 128);
const QColor silver(192, 192, 192);
const QColor navy(0, 0, 128);
const QColor green(0, 128, 0);
const QColor teal(0, 128, 128);
const QColor red(255, 0, 0);
const QColor maroon(128, 0, 0);
const QColor yellow(255, 255, 0);
const QColor lime(0, 255, 0);

constexpr int iconSide = 32;

QImage blank(int width, int height, const QColor &fill)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// Outlines and fills on whole pixels only, so every pixel keeps a palette colour.
void box(QPainter &painter, const QRect &rect, const QColor &fill, const QColor &outline)
{
    painter.fillRect(rect, outline);
    // Shrinking the rectangle by one pixel on each side leaves the first fill visible as a
    // one-pixel frame.
    painter.fillRect(rect.adjusted(1, 1, -1, -1), fill);
}

void polygon(QPainter &painter, const QPolygon &points, const QColor &fill)
{
    // The pen has the colour of the fill, so the border pixels belong to the shape; a pen left
    // over from an earlier call would outline it in another colour.
    painter.setPen(fill);
    painter.setBrush(fill);
    painter.drawPolygon(points);
}

void disc(QPainter &painter, const QRect &bounds, const QColor &fill)
{
    painter.setPen(fill);
    painter.setBrush(fill);
    painter.drawEllipse(bounds);
}

// A program window with a "start" arrow: the picture of a program that brings none of its own.
void drawProgramWindow(QPainter &painter, bool colour)
{
    box(painter, QRect(0, 0, iconSide, iconSide), white, black);
    painter.fillRect(QRect(1, 1, 30, 6), colour ? navy : black);
    painter.fillRect(QRect(25, 2, 4, 4), colour ? silver : white);
    painter.fillRect(QRect(1, 7, 30, 1), black);
    // In colour a smaller lime triangle goes on top as a highlight; in black and white it is left
    // out, since the arrow is then plain black.
    polygon(painter, QPolygon({ QPoint(11, 11), QPoint(11, 27), QPoint(23, 19) }), colour ? green : black);
    if (colour)
        polygon(painter, QPolygon({ QPoint(13, 15), QPoint(13, 22), QPoint(18, 19) }), lime);
}

// A monitor showing a night sky.
void drawMonitor(QPainter &painter, bool colour)
{
    box(painter, QRect(0, 0, iconSide, iconSide), colour ? silver : white, black);
    box(painter, QRect(3, 3, 26, 20), colour ? navy : black, colour ? grey : black);
    disc(painter, QRect(17, 6, 8, 8), colour ? yellow : white);
    // A disc in the sky's colour, shifted to the upper left, covers most of the yellow one and
    // leaves a crescent at the lower right. It must match the screen's fill in both depths.
    disc(painter, QRect(15, 5, 7, 7), colour ? navy : black);
    for (const QPoint &star : { QPoint(7, 8), QPoint(10, 15), QPoint(6, 19), QPoint(14, 12), QPoint(24, 18) })
        painter.fillRect(QRect(star, QSize(1, 1)), white);
    painter.fillRect(QRect(4, 26, 18, 1), colour ? grey : black);
    painter.fillRect(QRect(25, 25, 3, 2), colour ? green : black);
}

// A rocket on a round sky: the about box's picture.
void drawRocket(QPainter &painter, bool colour)
{
    disc(painter, QRect(1, 1, 29, 29), colour ? teal : black);
    // The fins come before the hull, which then covers their inner edges.
    polygon(painter, QPolygon({ QPoint(12, 22), QPoint(8, 26), QPoint(12, 17) }), colour ? red : white);
    polygon(painter, QPolygon({ QPoint(19, 22), QPoint(23, 26), QPoint(19, 17) }), colour ? red : white);
    polygon(painter, QPolygon({ QPoint(15, 3), QPoint(19, 9), QPoint(19, 22), QPoint(12, 22), QPoint(12, 9) }), white);
    disc(painter, QRect(14, 11, 3, 3), colour ? navy : black);
    polygon(painter, QPolygon({ QPoint(13, 23), QPoint(18, 23), QPoint(15, 28) }), colour ? yellow : white);
    if (colour)
        painter.fillRect(QRect(15, 23, 1, 3), maroon);
}

QImage drawn(void (*draw)(QPainter &, bool), Depth depth)
{
    // Whatever the routine leaves unpainted stays transparent, such as the corners around the
    // rocket's round sky. An icon file turns those pixels into its mask.
    QImage image = blank(iconSide, iconSide, Qt::transparent);
    QPainter painter(&image);
    draw(painter, depth == Depth::Colour);
    return image;
}

// The tool palette's button: a small launch button drawn raised, pushed in, or flat in black and white.
enum class Look { Raised, Pushed, Flat };

QImage paletteButton(int height, Look look)
{
    const bool flat = look == Look::Flat;
    QImage image = blank(28, height, flat ? white : silver);
    QPainter painter(&image);
    const QRect face(0, 0, 28, height);
    if (flat) {
        box(painter, face, white, black);
    } else {
        // Light from the upper left makes a button look raised; swapping the two edge colours
        // makes it look pushed in.
        const QColor topLeft = look == Look::Raised ? white : grey;
        const QColor bottomRight = look == Look::Raised ? grey : white;
        // Each fill covers part of the one before, so the order builds the bevel. For a width of
        // 28, column 0 keeps the top-left colour, 1 to 25 are silver, 26 has the bottom-right
        // colour and 27 stays black.
        painter.fillRect(face, black);
        painter.fillRect(face.adjusted(0, 0, -1, -1), bottomRight);
        painter.fillRect(face.adjusted(0, 0, -2, -2), topLeft);
        painter.fillRect(face.adjusted(1, 1, -2, -2), silver);
    }
    const int shift = look == Look::Pushed ? 1 : 0;
    // Centres the 14 x 12 glyph: 7 pixels remain on either side, and the top is at 8 for a height
    // of 28 or at 5 for 22. A pushed button moves it one pixel right and down.
    const QRect glyph = QRect(7, height / 2 - 6, 14, 12).translated(shift, shift);
    box(painter, glyph, white, black);
    painter.fillRect(QRect(glyph.left() + 1, glyph.top() + 1, glyph.width() - 2, 2), flat ? black : grey);
    // Taken from the glyph's corner, so the arrow follows the shift: it starts at (12, 12) on the
    // raised button and at (13, 13) on the pushed one.
    const QPoint arrow = glyph.topLeft() + QPoint(5, 4);
    polygon(painter, QPolygon({ arrow, arrow + QPoint(0, 6), arrow + QPoint(4, 3) }), black);
    return image;
}

} // namespace

QImage aboutIcon(Depth depth)
{
    return drawn(drawRocket, depth);
}

QImage defaultButtonIcon(Depth depth)
{
    return drawn(drawProgramWindow, depth);
}

QImage screenSaverIcon(Depth depth)
{
    return drawn(drawMonitor, depth);
}

QImage paletteNormal()
{
    return paletteButton(28, Look::Raised);
}

QImage palettePressed()
{
    return paletteButton(28, Look::Pushed);
}

QImage paletteMonochrome()
{
    return paletteButton(28, Look::Flat);
}

// Same flat look as the monochrome button but 22 pixels high; the width of 28 and the glyph's size
// do not shrink with it.
QImage paletteEga()
{
    return paletteButton(22, Look::Flat);
}

} // namespace LaunchPictures
