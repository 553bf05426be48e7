#pragma once

#include <QList>
#include <QRgb>

class QImage;

// A palette of at most `count` colours that represents the image's colours closely (median cut, then refined),
// so the 8-bit picture keeps smooth skin and sky instead of a fixed colour cube's dither.
QList<QRgb> reducedColorTable(const QImage &image, int count);
