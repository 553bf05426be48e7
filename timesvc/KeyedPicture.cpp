#include "KeyedPicture.h"

#include "platform/ports/BitmapFile.h"
#include "resources/timesvc/TimeServicePictures.h"

QPixmap loadKeyedPicture(const QString &path, qreal ratio)
{
    QImage picture = readBitmap(path, ratio).convertToFormat(QImage::Format_ARGB32);
    // The key colour is cut out before the picture is scaled, so none of it blends into the edges.
    const QRgb key = TimeServicePictures::transparentKey & RGB_MASK;
    for (int y = 0; y < picture.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if ((line[x] & RGB_MASK) == key)
                line[x] = 0;
        }
    }
    return QPixmap::fromImage(fittedToRatio(picture, ratio));
}
