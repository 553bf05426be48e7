/*
 * Encodes the 1× picture in memory first, so the bytes written to disk and the digest stored in
 * the double-size PNG come from the same data. The 1× file is committed before its partner is
 * checked, so a late failure leaves it in place.
 */
#include "PictureFiles.h"

#include "ResourceNames.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

bool fail(const QString &path)
{
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

bool writePicturePair(const QDir &directory, const QString &name, QSize size, const QImage &picture, const char *format,
                      const QImage &doubled)
{
    const QString path = directory.filePath(name);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || picture.size() != size || !picture.save(&buffer, format))
        return fail(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(path);

    const QString doublePath = directory.filePath(ResourceNames::doubleSizeName(name));
    // The sizes must match exactly: a 34 x 24 picture needs a 68 x 48 partner.
    if (doubled.isNull() || doubled.size() != size * 2)
        return fail(doublePath);
    QImage recorded = doubled;
    recorded.setText(QString::fromLatin1(ResourceNames::doubleSizeSourceKey), ResourceNames::pictureDigest(bytes));
    return recorded.save(doublePath, "PNG") || fail(doublePath);
}
