/*
 * Compares a BMP decoder with Qt's own image reader on files built in memory. bitmapFile() writes
 * a small picture from a BitmapForm, and the same bytes go to both decoders, so Qt's result serves
 * as the expected value. Decoding a part is checked against cutting that part out of the whole
 * decoded picture. The remaining tests feed in forms and damage for which the decoder must return
 * a null image.
 */
#include "platform/ports/PlainBitmap.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

void putU16(QByteArray &bytes, quint16 value)
{
    bytes += char(value & 0xff);
    bytes += char(value >> 8);
}

// Lowest byte first, as BMP stores its numbers: 40 becomes 28 00 00 00 in hex.
void putU32(QByteArray &bytes, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char((value >> shift) & 0xff);
}

// With coloursUsed at 0 an indexed form gets the full table for its depth, 16 entries for 4 bits
// and 256 for 8; otherwise the table has just that many entries.
struct BitmapForm {
    int bits;
    qint32 height; // negative: rows stored from the top
    quint32 compression = 0;
    quint32 coloursUsed = 0;
};

// A 3-pixel-wide BMP file written the Windows way: its rows padded to four bytes, a four-colour table for the
// indexed forms, each pixel x of row y coloured (x + y) % 4.
QByteArray bitmapFile(const BitmapForm &form)
{
    constexpr int width = 3;
    const int rows = std::abs(form.height);
    const QRgb colours[] = { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(250, 200, 10) };
    const int paletteEntries = form.bits <= 8 ? (form.coloursUsed ? int(form.coloursUsed) : 1 << form.bits) : 0;
    // Rounds the row up to whole 32-bit words: at 24 bits, 72 bits of pixels give 103 / 32 = 3
    // words, so 12 bytes for 9 used; at 4 bits, 12 bits give 4 bytes.
    const int stride = (width * form.bits + 31) / 32 * 4;
    const quint32 offset = 14 + 40 + paletteEntries * 4;

    QByteArray bytes("BM");
    putU32(bytes, offset + stride * rows);
    putU32(bytes, 0);
    putU32(bytes, offset);
    putU32(bytes, 40);
    putU32(bytes, width);
    // A negative height keeps its two's complement bits, so -3 is written as 0xFFFFFFFD.
    putU32(bytes, quint32(form.height));
    putU16(bytes, 1);
    putU16(bytes, quint16(form.bits));
    putU32(bytes, form.compression);
    putU32(bytes, stride * rows);
    // The two resolutions differ, so a decoder that swaps them fails the dots-per-metre checks.
    putU32(bytes, 3780);
    putU32(bytes, 2835);
    putU32(bytes, form.coloursUsed);
    putU32(bytes, 0);
    for (int n = 0; n < paletteEntries; ++n) {
        const QRgb colour = colours[n % 4];
        bytes += char(qBlue(colour));
        bytes += char(qGreen(colour));
        bytes += char(qRed(colour));
        bytes += char(0);
    }
    for (int stored = 0; stored < rows; ++stored) {
        // A positive height stores the bottom row first: with 3 rows, the first one written is y =
        // 2.
        const int y = form.height > 0 ? rows - 1 - stored : stored;
        QByteArray row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            const int index = (x + y) % 4;
            if (form.bits == 24) {
                row[x * 3] = char(qBlue(colours[index]));
                row[x * 3 + 1] = char(qGreen(colours[index]));
                row[x * 3 + 2] = char(qRed(colours[index]));
            } else if (form.bits == 8) {
                row[x] = char(index);
            } else {
                // Two pixels share a byte, the left one in the high half: row 0 with indices 0 1 2
                // becomes 01 20 in hex.
                row[x / 2] = char(row[x / 2] | (x % 2 ? index : index << 4));
            }
        }
        bytes += row;
    }
    return bytes;
}

// Takes a copy because QBuffer needs a non-const array to work on.
QImage readByQt(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    return reader.read();
}

TEST(PlainBitmap, DecodesTheCommonFormsExactlyAsTheImageReaderDoes)
{
    // The last form is 4 bits deep with a table of only 4 colours instead of 16, which moves the
    // pixels forward in the file.
    const BitmapForm forms[] = { { 4, 2 }, { 8, 3 }, { 24, 2 }, { 8, -3 }, { 24, -2 }, { 4, 5, 0, 4 } };
    for (const BitmapForm &form : forms) {
        const QByteArray bytes = bitmapFile(form);
        const QImage expected = readByQt(bytes);
        ASSERT_FALSE(expected.isNull()) << form.bits << ' ' << form.height;
        const QImage decoded = decodePlainBitmap(bytes);
        EXPECT_EQ(decoded.format(), expected.format()) << form.bits << ' ' << form.height;
        EXPECT_EQ(decoded.size(), expected.size());
        EXPECT_EQ(decoded.dotsPerMeterX(), expected.dotsPerMeterX());
        EXPECT_EQ(decoded.dotsPerMeterY(), expected.dotsPerMeterY());
        // The formats are compared above; converting both to RGB32 then compares the colours that
        // are seen, not the raw indices.
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32))
            << form.bits << ' ' << form.height;
    }
}

TEST(PlainBitmap, APartDecodedAloneEqualsThatPartOfTheWholePicture)
{
    const BitmapForm forms[] = { { 4, 5 }, { 8, 5 }, { 24, 5 }, { 24, -5 } };
    // Inside, against each edge, past the right and bottom edges, partly above and left of the picture, and wholly
    // beside it (a cell of a sheet drawn smaller than hers).
    const QRect areas[] = { { 1, 1, 1, 3 },   { 0, 0, 3, 5 }, { 2, 4, 1, 1 }, { 1, 2, 4, 6 },
                            { -1, -2, 3, 4 }, { 5, 1, 2, 2 }, { 0, 7, 3, 2 }, { -4, 0, 2, 2 } };
    for (const BitmapForm &form : forms) {
        const QByteArray bytes = bitmapFile(form);
        for (const QRect &area : areas) {
            // QImage::copy() keeps the requested size and fills what lies outside the picture with
            // zero, so the partial decode has to do the same: area (1, 2, 4, 6) is wider and
            // taller than what remains of a 3 by 5 picture.
            EXPECT_EQ(decodePlainBitmap(bytes, area), decodePlainBitmap(bytes).copy(area))
                << form.bits << ' ' << form.height << ' ' << area.x() << ',' << area.y();
        }
    }
}

TEST(PlainBitmap, APartChecksOnlyItsOwnPixelsAgainstTheColourTable)
{
    // Two colours in the table: row 0 holds indices 0 1 2, so only its third pixel names a missing colour.
    const QByteArray bytes = bitmapFile({ 8, 3, 0, 2 });
    EXPECT_FALSE(decodePlainBitmap(bytes, QRect(0, 0, 2, 1)).isNull());
    EXPECT_TRUE(decodePlainBitmap(bytes, QRect(0, 0, 3, 1)).isNull());
    // The form alone counts here: the file passes although one of its pixels names a missing
    // colour, while compression 1 is turned down.
    EXPECT_TRUE(isPlainBitmap(bytes));
    EXPECT_FALSE(isPlainBitmap(bitmapFile({ 8, 3, 1 })));
}

TEST(PlainBitmap, LeavesOtherFormsAndDamagedFilesToTheImageReader)
{
    const QByteArray plain = bitmapFile({ 8, 3 });
    QByteArray otherHeader = plain;
    // Byte 14, right after the file header, starts the size of the info header; this turns 40 into
    // 12.
    otherHeader[14] = char(12);
    QByteArray wrongSignature = plain;
    wrongSignature[0] = 'X';
    // Each case departs from a decodable file in one respect. For example, 17 colours is one more
    // than 4 bits can address, and 30 bytes end inside the info header, which runs from byte 14 to
    // 53.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        { "run-length coded", bitmapFile({ 8, 3, 1 }) },
        { "one bit a pixel", bitmapFile({ 1, 3 }) },
        { "32 bits a pixel", bitmapFile({ 32, 3 }) },
        { "an index past its two colours", bitmapFile({ 8, 3, 0, 2 }) },
        { "a colour table longer than the depth allows", bitmapFile({ 4, 3, 0, 17 }) },
        { "pixels cut short", plain.left(plain.size() - 1) },
        { "header cut short", plain.left(30) },
        { "another header", otherHeader },
        { "not a BMP", wrongSignature },
        { "empty", QByteArray() },
    };
    for (const auto &c : cases)
        EXPECT_TRUE(decodePlainBitmap(c.bytes).isNull()) << c.what;
}

} // namespace
