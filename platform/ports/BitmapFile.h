#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// Reads one of the program's BMP pictures, finding the file without regard to case. Only the built-in BMP reader
// is asked, so no image plug-in is loaded and probed on the way to the first frame. A missing or unreadable file
// gives a null picture.
QImage readBitmap(const QString &path);
QPixmap loadBitmap(const QString &path);
