#pragma once

#include <QByteArray>
#include <QImage>

// Pictures in the old Windows file formats with 16-colour palettes: what an icon or bitmap resource of the launch
// library holds.
namespace IndexedPictures {

// The 16 colours of the standard VGA palette, in palette order.
const QList<QRgb> &vgaPalette();

// A BMP file of 4 bits per pixel with the VGA palette; every pixel of `picture` must be one of its colours.
QByteArray bitmapFile(const QImage &picture);

// An ICO file with two 32 x 32 images: `colour` at 4 bits per pixel (VGA colours) and `monochrome` at 1 bit per
// pixel (black and white). Transparent pixels of each become the icon's mask.
QByteArray iconFile(const QImage &colour, const QImage &monochrome);

} // namespace IndexedPictures
