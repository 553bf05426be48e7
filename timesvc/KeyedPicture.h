#pragma once

#include <QPixmap>
#include <QString>

// Loads a picture of the program directory for a screen of device pixel ratio `ratio` (see loadBitmap) with its
// transparent key colour cut out; a missing file gives a null pixmap, which shows nothing.
QPixmap loadKeyedPicture(const QString &path, qreal ratio);
