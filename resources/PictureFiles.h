#pragma once

#include <QDir>
#include <QImage>
#include <QSize>
#include <QString>

// Writes one picture the way the program reads it: `picture` as `name` in `format` at `size`, and `doubled`, the
// same picture drawn at twice the size, beside it under its 2× name, as a PNG recording the 1× file's digest.
// Reports a failure on the standard error and returns false.
bool writePicturePair(const QDir &directory, const QString &name, QSize size, const QImage &picture, const char *format,
                      const QImage &doubled);
