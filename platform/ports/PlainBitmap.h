#pragma once

#include <QByteArray>
#include <QImage>

// Decodes the common, uncompressed form of a BMP file (a Windows information header, 4, 8 or 24 bits per pixel)
// without the image reader, whose first use reads the metadata of every image plug-in installed. Any other form,
// and any file whose numbers do not add up, gives a null image: the caller then asks the image reader.
// The result matches the reader's: Format_Indexed8 with the file's colour table, or Format_RGB32.
QImage decodePlainBitmap(const QByteArray &bytes);
