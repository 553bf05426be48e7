#pragma once

#include <QImage>

// The character's 35 cells on one sheet, 8-bit at scale 1 and true colour at twice the size; her face as the
// application's icon.
QImage drawCharacterSheet(int scale);
QImage drawApplicationIcon();
