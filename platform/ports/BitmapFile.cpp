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

namespace {

QImage decoded(QIODevice *device, const char *format)
{
    QImageReader reader(device, format);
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
    if (reader.text(QString::fromLatin1(ResourceNames::doubleSizeSourceKey)) != ResourceNames::pictureDigest(single))
        return {};
    QImage image = reader.read();
    image.setDevicePixelRatio(2);
    return image;
}

} // namespace

QImage readBitmap(const QString &path, qreal ratio)
{
    QFile file(findProgramFile(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (ratio > 1) {
        QImage doubled = matchingDouble(file.fileName(), bytes);
        if (!doubled.isNull())
            return doubled;
    }
    if (QImage plain = decodePlainBitmap(bytes); !plain.isNull())
        return plain;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decoded(&buffer, "bmp");
}

QImage cutOut(const QImage &image, const QRect &logical)
{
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
    const QSize device(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)));
    QImage fitted = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    return fitted;
}

QPixmap loadBitmap(const QString &path, qreal ratio)
{
    return QPixmap::fromImage(fittedToRatio(readBitmap(path, ratio), ratio));
}
