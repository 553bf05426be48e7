/*
 * Chooses a picture's source once, in the BitmapSheet constructor, and decodes from it later. A
 * sheet holds either the bytes of a plain BMP or a decoded image, and neither when the file cannot
 * be opened; whole() and part() check the bytes first. The free functions build on this:
 * loadBitmap reads through a temporary sheet and then scales to the screen's ratio.
 */
#include "BitmapFile.h"

#include "FileLookup.h"
#include "PlainBitmap.h"
#include "resources/ResourceNames.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <utility>

namespace {

// A BMP form the plain decoder leaves to Qt's reader.
QImage decodedByReader(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The 2x form beside `path` when it was drawn together with the 1x file whose bytes are `single`.
QImage matchingDouble(const QString &path, const QByteArray &single)
{
    const QFileInfo info(path);
    QFile file(findFileIgnoringCase(info.dir().filePath(ResourceNames::doubleSizeName(info.fileName()))));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    // The PNG carries a digest of the 1x file it was drawn with; a mismatch gives a null image,
    // and the caller falls back to the 1x bytes.
    if (reader.text(QString::fromLatin1(ResourceNames::doubleSizeSourceKey)) != ResourceNames::pictureDigest(single))
        return {};
    QImage image = reader.read();
    image.setDevicePixelRatio(2);
    return image;
}

} // namespace

BitmapSheet::BitmapSheet(const QString &path, qreal ratio)
{
    QFile file(findProgramFile(path));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    if (ratio > 1) {
        m_decoded = matchingDouble(file.fileName(), bytes);
        if (!m_decoded.isNull())
            return;
    }
    if (isPlainBitmap(bytes))
        m_plain = std::move(bytes);
    else
        m_decoded = decodedByReader(std::move(bytes));
}

QImage BitmapSheet::whole() const
{
    if (m_plain.isEmpty())
        return m_decoded;
    // The plain decoder can still return null for bytes that passed isPlainBitmap, so the reader
    // gets a try.
    if (QImage plain = decodePlainBitmap(m_plain); !plain.isNull())
        return plain;
    return decodedByReader(m_plain);
}

QImage BitmapSheet::part(const QRect &logical) const
{
    if (!m_plain.isEmpty()) {
        if (QImage plain = decodePlainBitmap(m_plain, logical); !plain.isNull())
            return plain;
    }
    // Reached for a decoded source, or when the plain decoder gave nothing for this part.
    return cutOut(whole(), logical);
}

QImage readBitmap(const QString &path, qreal ratio)
{
    return BitmapSheet(path, ratio).whole();
}

QImage cutOut(const QImage &image, const QRect &logical)
{
    // Device pixels are cut: at ratio 2, the logical part 30 by 40 at (10, 20) is 60 by 80 at (20,
    // 40).
    const int scale = int(image.devicePixelRatio());
    QImage part = image.copy(QRect(logical.topLeft() * scale, logical.size() * scale));
    part.setDevicePixelRatio(scale);
    return part;
}

QImage fittedToRatio(const QImage &image, qreal ratio)
{
    if (image.isNull() || image.devicePixelRatio() == ratio)
        return image;
    const QSizeF logical = image.deviceIndependentSize();
    // Sized from the logical size, not the stored pixels: a 64-pixel image at ratio 2 is 32
    // logical, so ratio 1.5 gives 48.
    const QSize device(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)));
    QImage fitted = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    return fitted;
}

QPixmap loadBitmap(const QString &path, qreal ratio)
{
    return QPixmap::fromImage(fittedToRatio(readBitmap(path, ratio), ratio));
}
