#include "KeyedPicture.h"

#include "platform/ports/FileLookup.h"
#include "resources/timesvc/TimeServicePictures.h"

#include <QBitmap>

QPixmap loadKeyedPicture(const QString &path)
{
    QPixmap picture(findFileIgnoringCase(path));
    if (picture.isNull())
        return picture;
    picture.setMask(picture.createMaskFromColor(QColor(TimeServicePictures::transparentKey), Qt::MaskInColor));
    return picture;
}
