#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

// Decodes the common, uncompressed form of a BMP file (a Windows information header, 4, 8 or 24 bits per pixel)
// without the image reader, whose first use reads the metadata of every image plug-in installed. Any other form,
// and any file whose numbers do not add up, gives a null image: the caller then asks the image reader.
// The result matches the reader's: Format_Indexed8 with the file's colour table, or Format_RGB32.
QImage decodePlainBitmap(const QByteArray &bytes);

// Whether decodePlainBitmap reads this form; it can still refuse a pixel that names a colour the table lacks.
bool isPlainBitmap(const QByteArray &bytes);

// The part `area` of that picture, equal to decodePlainBitmap(bytes).copy(area) (0 outside the picture), decoded
// alone: only the part's pixels are read and checked.
QImage decodePlainBitmap(const QByteArray &bytes, const QRect &area);
