/*
 * Reads uncompressed BMP bytes directly into a QImage, whole or in part. readLayout does the
 * checks on the header against the length of the data and fills a Layout; decodeArea then makes
 * the image and passes both to copyIndexed or copyTrueColour, which visit only the pixels that
 * spanWithin leaves. The copying code does not check the file's bounds again, so a Layout must
 * have passed readLayout first. Its palette and pixel pointers point into the caller's bytes and
 * are valid only as long as those are.
 */
#include "PlainBitmap.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype fileHeaderSize = 14;
constexpr quint32 windowsInfoHeaderSize = 40;
constexpr quint32 uncompressed = 0;
constexpr qint64 largestSide = 32767;

// Put together byte by byte, lowest first, so the result depends neither on the machine's byte
// order nor on the alignment of `at`.
quint32 readU32(const uchar *at)
{
    return quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16 | quint32(at[3]) << 24;
}

quint16 readU16(const uchar *at)
{
    return quint16(at[0] | at[1] << 8);
}

struct Layout {
    qint64 width = 0;
    qint64 height = 0;
    bool bottomUp = true;
    int bits = 0;
    quint32 colours = 0;
    qint64 stride = 0;
    const uchar *palette = nullptr;
    const uchar *pixels = nullptr;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
};

// The header's numbers, checked against the file's length; false for any form this decoder leaves to the reader.
bool readLayout(const QByteArray &bytes, Layout &layout)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    // These 54 bytes cover every fixed header field read below, so the length must be tested
    // before the first of them.
    if (size < fileHeaderSize + windowsInfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        return false;
    const quint32 pixelOffset = readU32(data + 10);
    const uchar *info = data + fileHeaderSize;
    const quint32 infoSize = readU32(info);
    // A longer information header is accepted: its first 40 bytes are read alike, and the palette
    // is looked for after its full length.
    if (infoSize < windowsInfoHeaderSize || readU16(info + 12) != 1 || readU32(info + 16) != uncompressed)
        return false;
    layout.width = qint32(readU32(info + 4));
    // Widened to 64 bits before the sign is dropped, so that even -2147483648 can be negated; the
    // limit on the sides then refuses it.
    const qint64 height = qint32(readU32(info + 8));
    layout.bottomUp = height > 0;
    layout.height = height < 0 ? -height : height;
    layout.bits = readU16(info + 14);
    if (layout.width <= 0 || layout.width > largestSide || layout.height == 0 || layout.height > largestSide)
        return false;
    if (layout.bits != 4 && layout.bits != 8 && layout.bits != 24)
        return false;
    layout.dotsPerMeterX = qint32(readU32(info + 24));
    layout.dotsPerMeterY = qint32(readU32(info + 28));

    if (layout.bits <= 8) {
        const quint32 full = 1u << layout.bits;
        const quint32 used = readU32(info + 32);
        // A count of 0 stands for the full table: 16 colours at 4 bits, 256 at 8.
        layout.colours = used == 0 ? full : used;
        if (layout.colours > full)
            return false;
        // Added in 64 bits, as a huge header size from the file would wrap round in 32 and pass
        // the check.
        const qint64 paletteStart = fileHeaderSize + qint64(infoSize);
        if (paletteStart + qint64(layout.colours) * 4 > size)
            return false;
        layout.palette = data + paletteStart;
    }
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes of which 15 hold pixels.
    layout.stride = (layout.width * layout.bits + 31) / 32 * 4;
    if (qint64(pixelOffset) + layout.stride * layout.height > size)
        return false;
    layout.pixels = data + pixelOffset;
    return true;
}

const uchar *fileRow(const Layout &layout, qint64 y)
{
    // `y` counts from the top of the picture. In a bottom-up file of 10 rows, row 0 is the last
    // one stored, at 9 strides.
    return layout.pixels + layout.stride * (layout.bottomUp ? layout.height - 1 - y : y);
}

// The columns and rows of `area` that lie in the picture: [left, right) and [top, bottom).
struct Span {
    qint64 left = 0;
    qint64 top = 0;
    qint64 right = 0;
    qint64 bottom = 0;
};

// Empty, with right == left or bottom == top, where `area` misses the picture.
Span spanWithin(const Layout &layout, const QRect &area)
{
    Span span;
    span.left = std::clamp<qint64>(area.left(), 0, layout.width);
    span.top = std::clamp<qint64>(area.top(), 0, layout.height);
    // The lower bound is span.left, so right never falls below left. For a picture 10 wide, an
    // area from -3 with width 5 gives [0, 2), and one from 12 gives [10, 10).
    span.right = std::clamp<qint64>(qint64(area.left()) + area.width(), span.left, layout.width);
    span.bottom = std::clamp<qint64>(qint64(area.top()) + area.height(), span.top, layout.height);
    return span;
}

// False when a pixel names a colour the table does not have.
bool copyIndexed(const Layout &layout, const QRect &area, QImage &image)
{
    QList<QRgb> table(layout.colours);
    for (quint32 n = 0; n < layout.colours; ++n) {
        const uchar *entry = layout.palette + n * 4;
        // An entry is stored as blue, green, red and a fourth byte, which is ignored.
        table[n] = qRgb(entry[2], entry[1], entry[0]);
    }
    image.setColorTable(table);
    const Span span = spanWithin(layout, area);
    for (qint64 y = span.top; y < span.bottom; ++y) {
        const uchar *from = fileRow(layout, y);
        // Image columns count from the area's left edge: with the area starting at -3, picture
        // column 0 goes to image column 3.
        uchar *to = image.scanLine(int(y - area.top())) + (span.left - area.left());
        // A row of bytes is copied whole; only a table shorter than 256 colours leaves bytes to check.
        if (layout.bits == 8) {
            const auto width = static_cast<size_t>(span.right - span.left);
            std::memcpy(to, from + span.left, width);
            // Checked after the copy, since a refusal discards the image anyway. The width test
            // keeps max_element from returning the end of an empty range, which must not be read.
            if (layout.colours < 256 && width > 0 && *std::max_element(to, to + width) >= layout.colours)
                return false;
            continue;
        }
        for (qint64 x = span.left; x < span.right; ++x) {
            // Two pixels share a byte, the left one in the high half: pixel 4 is the high half of
            // byte 2, pixel 5 its low half.
            const uchar index = x % 2 ? from[x / 2] & 0x0f : from[x / 2] >> 4;
            if (index >= layout.colours)
                return false;
            *to++ = index;
        }
    }
    return true;
}

void copyTrueColour(const Layout &layout, const QRect &area, QImage &image)
{
    const Span span = spanWithin(layout, area);
    for (qint64 y = span.top; y < span.bottom; ++y) {
        const uchar *from = fileRow(layout, y) + span.left * 3;
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(int(y - area.top()))) + (span.left - area.left());
        for (qint64 x = span.left; x < span.right; ++x, from += 3)
            *to++ = qRgb(from[2], from[1], from[0]);
    }
}

QImage decodeArea(const Layout &layout, const QRect &area)
{
    // Null when the image cannot be allocated; the callers pass that on as a failed decode.
    QImage image(area.size(), layout.bits <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // What lies outside the picture is 0, as QImage::copy leaves it.
    if (!QRect(0, 0, int(layout.width), int(layout.height)).contains(area))
        image.fill(0);
    if (layout.bits <= 8) {
        // One bad index gives up the whole image, so no partly filled picture is returned.
        if (!copyIndexed(layout, area, image))
            return {};
    } else {
        copyTrueColour(layout, area, image);
    }
    image.setDotsPerMeterX(layout.dotsPerMeterX);
    image.setDotsPerMeterY(layout.dotsPerMeterY);
    return image;
}

} // namespace

bool isPlainBitmap(const QByteArray &bytes)
{
    Layout layout;
    return readLayout(bytes, layout);
}

QImage decodePlainBitmap(const QByteArray &bytes)
{
    Layout layout;
    if (!readLayout(bytes, layout))
        return {};
    return decodeArea(layout, QRect(0, 0, int(layout.width), int(layout.height)));
}

QImage decodePlainBitmap(const QByteArray &bytes, const QRect &area)
{
    Layout layout;
    // An empty area is turned away here, so decodeArea always gets a size of at least 1 by 1.
    if (!readLayout(bytes, layout) || area.isEmpty())
        return {};
    return decodeArea(layout, area);
}
