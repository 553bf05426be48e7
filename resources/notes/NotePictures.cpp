/*
 * Draws the sticky notes' pictures in the coordinates of the small picture, whatever the scale.
 * drawNotePicture passes a picture to tabPicture, buttonPicture or chooserIcon; each of them makes
 * a canvas, calls startDrawing before the first stroke and then puts together shared pieces such
 * as bevel, page and scissors. At scale 1 the result is finally mapped to palette16, which loses
 * nothing as long as the strokes have hard edges and their colours come from that table.
 */
#include "NotePictures.h"

#include "NotePictureNames.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

// The classic 16-colour display palette.
const QList<QRgb> palette16 { 0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                              0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                              0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF };

// These named colours all have an exact entry in palette16. A new one without an entry would
// change to its nearest neighbour at scale 1 but stay as it is at scale 2.
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor silver(192, 192, 192);
const QColor grey(128, 128, 128);
const QColor yellow(255, 255, 0);
const QColor olive(128, 128, 0);
const QColor red(255, 0, 0);
const QColor maroon(128, 0, 0);
const QColor navy(0, 0, 128);
const QColor blue(0, 0, 255);
const QColor lime(0, 255, 0);
const QColor aqua(0, 255, 255);
const QColor teal(0, 128, 128);

QImage canvas(QSize size, const QColor &fill, int scale)
{
    // The pixels of a new QImage are uninitialised, so the fill has to come before any drawing. At
    // scale 2 an 18 x 18 tab gets 36 x 36 pixels.
    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// At 1x every line falls on whole pixels. Larger, the same pixel grid is drawn with smooth edges: the half-pixel
// shift puts the pixel-centred lines of the small picture on the middle of each doubled pixel.
void startDrawing(QPainter &painter, int scale)
{
    if (scale == 1)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The shift follows the scaling, so 0.5 is measured in small-picture pixels: at scale 2 the
    // point (0, 0) lands on (1, 1), the middle of the first 2 x 2 block. In the other order it
    // would move by only half a device pixel.
    painter.translate(0.5, 0.5);
}

// Every colour is already one of the palette's, so the nearest-colour mapping keeps the drawing exact.
QImage sixteenColours(const QImage &image)
{
    // The threshold mode picks an entry for each pixel on its own, so flat areas stay flat and get
    // no dot pattern.
    return image.convertToFormat(QImage::Format_Indexed8, palette16, Qt::ThresholdDither | Qt::AvoidDither);
}

// A raised button face: light on the top and left, shadow on the right and bottom.
void bevel(QPainter &painter, QSize size)
{
    // Lines include both end points, so the last column is width - 1. On a 20 x 20 button the
    // black edge lies in row and column 19 and the grey shade in row and column 18; the grey
    // starts at 1 to leave the white in row and column 0 whole.
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    painter.setPen(white);
    painter.drawLine(0, 0, right - 1, 0);
    painter.drawLine(0, 0, 0, bottom - 1);
    painter.setPen(grey);
    painter.drawLine(1, bottom - 1, right - 1, bottom - 1);
    painter.drawLine(right - 1, 1, right - 1, bottom - 1);
    painter.setPen(black);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

// The checkered grey tab every note picture stands on.
void tabGround(QPainter &painter)
{
    const QSize size = NotePictureNames::tabSize;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Halving both coordinates makes cells of 2 x 2 pixels: at y = 0, columns 0 and 1 are
            // white, 2 and 3 silver.
            painter.setPen(((x / 2 + y / 2) % 2) ? silver : white);
            painter.drawPoint(x, y);
        }
    }
    // Comes last because it paints over the outer rows and columns of the checkerboard.
    bevel(painter, size);
}

// A bell hanging from (9, 2), turned by `degrees` (positive: its mouth swings to the right), with its clapper
// showing below the lip.
void bell(QPainter &painter, double degrees, const QColor &clapper)
{
    // The move and the turn must end with this function, since ringMarks draws next in the plain
    // coordinates of the tab.
    painter.save();
    painter.translate(9, 2);
    // Qt turns clockwise for positive angles, which would carry the mouth below the pivot to the
    // left; hence the minus sign.
    painter.rotate(-degrees);
    const QPolygon body({ QPoint(-1, 1), QPoint(1, 1), QPoint(3, 3), QPoint(4, 9), QPoint(6, 11), QPoint(-6, 11),
                          QPoint(-4, 9), QPoint(-3, 3) });
    painter.setPen(black);
    painter.setBrush(yellow);
    painter.drawPolygon(body);
    painter.setPen(white);
    painter.drawLine(-2, 4, -3, 8);
    painter.setPen(black);
    painter.setBrush(olive);
    painter.drawRect(-1, -1, 2, 1);
    painter.setPen(clapper == black ? black : maroon);
    painter.setBrush(clapper);
    // Measured in the turned system: at 15 degrees the mouth swings right and the clapper sits 2
    // pixels to the left of the bell's axis, so it seems to lag behind.
    const int swing = degrees > 0 ? -2 : degrees < 0 ? 2 : 0;
    painter.drawRect(swing - 1, 12, 2, 2);
    painter.restore();
}

// Short strokes beside a ringing bell.
void ringMarks(QPainter &painter, int side)
{
    painter.setPen(black);
    // The sign of side picks the column and also points the strokes outward: for 1 the middle
    // stroke runs from 15 to 17, for -1 from 2 to 0, both ending at the tab's edge.
    const int x = side > 0 ? 15 : 2;
    painter.drawLine(x, 4, x + side, 3);
    painter.drawLine(x, 7, x + side * 2, 7);
    painter.drawLine(x, 10, x + side, 11);
}

// PlainTab takes the default branch and stays bare ground. In the two ringing frames the bell
// swings opposite ways, with the marks on the side its mouth has left.
QImage tabPicture(NotePicture which, int scale)
{
    QImage image = canvas(NotePictureNames::tabSize, silver, scale);
    QPainter painter(&image);
    startDrawing(painter, scale);
    tabGround(painter);
    switch (which) {
    case NotePicture::BellTab:
        bell(painter, 0, black);
        break;
    case NotePicture::RingingTabA:
        bell(painter, 15, red);
        ringMarks(painter, -1);
        break;
    case NotePicture::RingingTabB:
        bell(painter, -15, red);
        ringMarks(painter, 1);
        break;
    default:
        break;
    }
    return image;
}

// A sheet of paper with a folded corner and a few lines of writing.
void page(QPainter &painter, const QRect &area, const QColor &ink = navy)
{
    // The fold is a quarter of the width but at least 2. For QRect(3, 2, 8, 10) it is 2, right()
    // is 10 and bottom() is 11, so the writing falls on rows 6 and 8. The function leaves `ink` as
    // the painter's pen.
    const int fold = std::max(2, area.width() / 4);
    QPolygon sheet;
    sheet << area.topLeft() << QPoint(area.right() - fold, area.top()) << QPoint(area.right(), area.top() + fold)
          << area.bottomRight() << area.bottomLeft();
    painter.setPen(black);
    painter.setBrush(white);
    painter.drawPolygon(sheet);
    painter.drawLine(area.right() - fold, area.top(), area.right() - fold, area.top() + fold);
    painter.drawLine(area.right() - fold, area.top() + fold, area.right(), area.top() + fold);
    painter.setPen(ink);
    for (int y = area.top() + fold + 2; y < area.bottom() - 1; y += 2)
        painter.drawLine(area.left() + 2, y, area.right() - 2, y);
}

// Open scissors: the blades above the pivot `at`, the red handles below it.
void scissors(QPainter &painter, QPoint at, int scale)
{
    // Here scale is the size of the scissors in small-picture pixels, not the painter's scale.
    // With 2 and a pivot at (10, 10) the blades end at (6, 2) and (14, 2), and the handles are
    // circles of radius 2 around (7, 14) and (13, 14).
    painter.setBrush(Qt::NoBrush);
    painter.setPen(black);
    painter.drawLine(at, at + QPoint(-2 * scale, -4 * scale));
    painter.drawLine(at, at + QPoint(2 * scale, -4 * scale));
    painter.setPen(red);
    painter.drawEllipse(at + QPoint(-3 * scale / 2, 2 * scale), scale, scale);
    painter.drawEllipse(at + QPoint(3 * scale / 2, 2 * scale), scale, scale);
}

// The clip is drawn second because it overlaps the board's top edge, starting one pixel above it.
// On a board 10 wide at x = 3 it begins at 7 - 2 = 5.
void clipboardBoard(QPainter &painter, const QRect &area)
{
    painter.setPen(black);
    painter.setBrush(olive);
    painter.drawRect(area);
    painter.setBrush(silver);
    painter.drawRect(QRect(area.center().x() - area.width() / 4, area.top() - 1, area.width() / 2, 3));
}

// Needs startDrawing to have run, as it takes its smoothing from the painter's hint. At scale 1
// the glyph must have hard edges, because blended edge colours are not in palette16.
void letter(QPainter &painter, const QRect &area, const QString &text, int pixelSize, const QColor &colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setStyleStrategy(painter.testRenderHint(QPainter::Antialiasing) ? QFont::PreferAntialias : QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, text);
}

// Both button sizes share this function. Where a picture serves both, `extra` is 0 for the
// composer and 4 for the editor, and half of it stretches or shifts the pieces.
QImage buttonPicture(NotePicture which, QSize size, int scale)
{
    QImage image = canvas(size, silver, scale);
    QPainter painter(&image);
    startDrawing(painter, scale);
    bevel(painter, size);
    const int unit = size.width() / 10; // 2 at 20 pixels, 2 at 24
    const int extra = size.width() - 20; // the editor's buttons are 4 pixels wider
    switch (which) {
    case NotePicture::ComposerDate: {
        painter.setPen(black);
        painter.setBrush(white);
        painter.drawRect(3, 4, 12, 12);
        painter.setBrush(red);
        painter.drawRect(3, 4, 12, 3);
        painter.setPen(grey);
        for (int y = 9; y <= 13; y += 2)
            painter.drawLine(5, y, 13, y);
        painter.setPen(black);
        painter.setBrush(yellow);
        painter.drawEllipse(QPoint(14, 13), 3, 3);
        painter.drawLine(14, 13, 14, 11);
        painter.drawLine(14, 13, 16, 13);
        break;
    }
    case NotePicture::ComposerSize:
        letter(painter, QRect(1, 1, 10, 17), QStringLiteral("A"), 14, black);
        letter(painter, QRect(10, 6, 8, 11), QStringLiteral("a"), 9, black);
        painter.setPen(blue);
        painter.drawLine(14, 2, 12, 4);
        painter.drawLine(14, 2, 16, 4);
        break;
    case NotePicture::ComposerColour:
        letter(painter, QRect(2, 0, 16, 14), QStringLiteral("A"), 13, black);
        // Without a pen a rectangle covers exactly its width, so the bars starting at 4, 7, 10 and
        // 13 touch without overlapping. An outline would make each one pixel wider.
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            static const QColor bars[] = { red, lime, blue, yellow };
            painter.setBrush(bars[i]);
            painter.drawRect(3 + i * 3 + 1, 14, 3, 3);
        }
        break;
    case NotePicture::ComposerBackground:
        painter.setPen(black);
        painter.setBrush(yellow);
        painter.drawRect(3, 3, 13, 13);
        painter.setBrush(aqua);
        painter.drawRect(7, 7, 9, 9);
        painter.setBrush(red);
        painter.drawRect(11, 11, 5, 5);
        break;
    case NotePicture::ComposerCopy:
    case NotePicture::EditorCopy:
        // The nearer sheet is drawn second to cover the other. It starts at (8, 6) and measures 8
        // x 10 on the composer's button, and starts at (10, 8) with 10 x 12 on the editor's.
        page(painter, QRect(3, 2, 8 + extra / 2, 10 + extra / 2));
        page(painter, QRect(8 + extra / 2, 6 + extra / 2, 8 + extra / 2, 10 + extra / 2));
        break;
    case NotePicture::ComposerPaste:
    case NotePicture::EditorPaste:
        clipboardBoard(painter, QRect(3, 3, 10 + extra / 2, 13 + extra / 2));
        page(painter, QRect(8 + extra / 2, 7 + extra / 2, 8 + extra / 2, 9 + extra / 2));
        break;
    case NotePicture::ComposerCut:
    case NotePicture::EditorCut:
        scissors(painter, QPoint(size.width() / 2, size.height() / 2), unit);
        break;
    case NotePicture::ComposerCutAll:
        page(painter, QRect(2, 2, 8, 11));
        page(painter, QRect(4, 4, 8, 11));
        scissors(painter, QPoint(13, 10), 2);
        break;
    case NotePicture::EditorCopyAll:
        page(painter, QRect(3, 2, 10, 13));
        page(painter, QRect(6, 4, 10, 13));
        page(painter, QRect(10, 8, 10, 13), maroon);
        break;
    default:
        break;
    }
    return image;
}

// Builds the folder from back to front: its back and label, the sheet, the front flap, then the
// note. The sheet covers rows 3 to 22, but the flap starts at row 13 and hides the rest of it.
QImage chooserIcon(int scale)
{
    QImage image = canvas(NotePictureNames::chooserIcon.size, silver, scale);
    QPainter painter(&image);
    startDrawing(painter, scale);
    painter.setPen(black);
    painter.setBrush(olive);
    painter.drawRect(2, 9, 27, 19);
    painter.drawRect(2, 6, 10, 3);
    page(painter, QRect(8, 3, 17, 20), teal);
    QPolygon front;
    front << QPoint(2, 13) << QPoint(29, 13) << QPoint(27, 28) << QPoint(4, 28);
    // No pen is set here, so the flap's outline keeps the teal that page() left behind.
    painter.setBrush(yellow);
    painter.drawPolygon(front);
    // "♪": a note head, its stem and its flag.
    painter.setBrush(navy);
    painter.setPen(navy);
    painter.drawEllipse(QPoint(14, 24), 3, 2);
    painter.drawLine(17, 24, 17, 15);
    painter.drawLine(17, 15, 21, 18);
    painter.drawLine(17, 16, 21, 19);
    return image;
}

} // namespace

// A new picture needs a case here, which settles its size, and one in the function that draws it;
// without the latter it comes out as an empty tab or button.
QImage drawNotePicture(NotePicture picture, int scale)
{
    // The 1x pictures keep to the 16 colours; the 2x ones keep their smooth edges in true colour.
    const auto finished = [scale](const QImage &image) { return scale == 1 ? sixteenColours(image) : image; };
    switch (picture) {
    case NotePicture::PlainTab:
    case NotePicture::BellTab:
    case NotePicture::RingingTabA:
    case NotePicture::RingingTabB:
        return finished(tabPicture(picture, scale));
    case NotePicture::ComposerDate:
    case NotePicture::ComposerSize:
    case NotePicture::ComposerColour:
    case NotePicture::ComposerBackground:
    case NotePicture::ComposerCopy:
    case NotePicture::ComposerPaste:
    case NotePicture::ComposerCut:
    case NotePicture::ComposerCutAll:
        return finished(buttonPicture(picture, NotePictureNames::composerButtonSize, scale));
    case NotePicture::EditorCopy:
    case NotePicture::EditorPaste:
    case NotePicture::EditorCut:
    case NotePicture::EditorCopyAll:
        return finished(buttonPicture(picture, NotePictureNames::editorButtonSize, scale));
    case NotePicture::ChooserIcon:
        return finished(chooserIcon(scale));
    }
    // Reached only by a value that is none of the enumerators; the result is then a null image.
    return {};
}
