#pragma once

#include <QImage>

// The tarot pictures, drawn for this program: the 22 faces, the back and the floor of the table, in true colour,
// `scale` times their size.
namespace CardArt {

QImage face(int card, int scale);
QImage back(int scale);
QImage table(int scale);

// The low-colour set: the same pictures on a fixed 256-colour palette, as an 8-bit display would show them.
QImage toLowColours(const QImage &image, bool dither);

} // namespace CardArt
