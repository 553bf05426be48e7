#include "KeyedPicture.h"

#include "platform/ports/BitmapFile.h"
#include "resources/timesvc/TimeServicePictures.h"

#include <QBitmap>

QPixmap loadKeyedPicture(const QString &path)
{
    QPixmap picture = loadBitmap(path);
    if (picture.isNull())
        return picture;
    picture.setMask(picture.createMaskFromColor(QColor(TimeServicePictures::transparentKey), Qt::MaskInColor));
    return picture;
}
