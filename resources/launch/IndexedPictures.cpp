/*
 * Encodes images byte by byte into BMP and ICO files with indexed colours. Both public functions
 * let deviceIndependentBitmap build the header, palette and pixel rows, and then put their own
 * file header or icon directory in front. Offsets and sizes are computed from the finished blocks,
 * so those must be built before the headers. Numbers are written in little-endian order.
 */
#include "IndexedPictures.h"

#include <QDataStream>
#include <QIODevice>

namespace IndexedPictures {
namespace {

constexpr int infoHeaderSize = 40;

// Rows are padded to whole groups of 32 bits: 28 pixels at 4 bits are 112 bits, which round up to
// 128 and give 16 bytes.
int rowBytes(int width, int bits)
{
    return ((width * bits + 31) / 32) * 4;
}

// Alpha is dropped before the lookup, which needs an exact match. With assertions compiled out, an
// unknown colour becomes index 0 instead of a negative index that would corrupt the packed bits.
int paletteIndex(QRgb pixel, const QList<QRgb> &palette)
{
    const int index = static_cast<int>(palette.indexOf(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel))));
    Q_ASSERT_X(index >= 0, "IndexedPictures", "a pixel outside the palette");
    return std::max(index, 0);
}

// BITMAPINFOHEADER, the palette and the pixel rows bottom-up; an icon image also gets its AND mask and a doubled
// height.
QByteArray deviceIndependentBitmap(const QImage &picture, int bits, const QList<QRgb> &palette, bool withMask)
{
    const int width = picture.width();
    const int height = picture.height();
    const int colourBytes = rowBytes(width, bits) * height;
    const int maskBytes = withMask ? rowBytes(width, 1) * height : 0;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // With a mask the stated height covers both pixel blocks, so a 32-row icon says 64, though
    // only 32 rows of colour follow.
    out << quint32(infoHeaderSize) << qint32(width) << qint32(withMask ? 2 * height : height) << quint16(1)
        << quint16(bits) << quint32(0) << quint32(colourBytes + maskBytes) << qint32(0) << qint32(0)
        << quint32(palette.size()) << quint32(0);
    // Palette entries are stored as blue, green, red and a zero byte, not in the order of QRgb.
    for (QRgb colour : palette)
        out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(0);
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(rowBytes(width, bits), '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Transparent pixels get index 0, which is black in both palettes used here. Together
            // with a set mask bit, that lets the background show through an icon.
            const int index = qAlpha(pixel) < 128 ? 0 : paletteIndex(pixel, palette);
            const int bit = x * bits;
            // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by
            // 0; at 1 bit, x = 3 shifts by 4. This works only for depths that divide 8.
            row[bit / 8] = static_cast<char>(row[bit / 8] | (index << (8 - bits - bit % 8)));
        }
        // Raw writing matters: streaming the QByteArray with << would put a length in front of
        // each row.
        out.writeRawData(row.constData(), static_cast<int>(row.size()));
    }
    for (int y = height - 1; withMask && y >= 0; --y) {
        QByteArray row(rowBytes(width, 1), '\0');
        for (int x = 0; x < width; ++x) {
            if (qAlpha(picture.pixel(x, y)) < 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.writeRawData(row.constData(), static_cast<int>(row.size()));
    }
    return bytes;
}

} // namespace

const QList<QRgb> &vgaPalette()
{
    static const QList<QRgb> palette {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return palette;
}

QByteArray bitmapFile(const QImage &picture)
{
    const QByteArray info = deviceIndependentBitmap(picture, 4, vgaPalette(), false);
    constexpr int fileHeaderSize = 14;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The pixel data starts after both headers and the palette, at 14 + 40 + 4 * 16 = 118.
    out << quint8('B') << quint8('M') << quint32(fileHeaderSize + info.size()) << quint16(0) << quint16(0)
        << quint32(fileHeaderSize + infoHeaderSize + 4 * vgaPalette().size());
    bytes += info;
    return bytes;
}

QByteArray iconFile(const QImage &colour, const QImage &monochrome)
{
    static const QList<QRgb> blackAndWhite { qRgb(0, 0, 0), qRgb(255, 255, 255) };
    const QByteArray images[] = { deviceIndependentBitmap(colour, 4, vgaPalette(), true),
                                  deviceIndependentBitmap(monochrome, 1, blackAndWhite, true) };
    const int colourCounts[] = { 16, 2 };
    const int bitCounts[] = { 4, 1 };
    constexpr int directorySize = 6 + 2 * 16;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(2);
    int offset = directorySize;
    for (int i = 0; i < 2; ++i) {
        // The directory states 32 x 32 whatever the images measure, so callers must pass that
        // size. The first offset is 6 + 2 * 16 = 38; the colour image takes 40 + 64 + 512 + 128 =
        // 744 bytes, which puts the second at 782.
        out << quint8(32) << quint8(32) << quint8(colourCounts[i]) << quint8(0) << quint16(1) << quint16(bitCounts[i])
            << quint32(images[i].size()) << quint32(offset);
        offset += static_cast<int>(images[i].size());
    }
    for (const QByteArray &image : images)
        bytes += image;
    return bytes;
}

} // namespace IndexedPictures
