#include "BitmapFile.h"

#include "FileLookup.h"

#include <QImageReader>

QImage readBitmap(const QString &path)
{
    QImageReader reader(findFileIgnoringCase(path), "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap loadBitmap(const QString &path)
{
    return QPixmap::fromImage(readBitmap(path));
}
