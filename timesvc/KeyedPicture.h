#pragma once

#include <QPixmap>
#include <QString>

// Loads a picture of the program directory with its transparent key colour masked out; a missing file gives a
// null pixmap, which shows nothing.
QPixmap loadKeyedPicture(const QString &path);
