#pragma once

#include <QImage>

// The character's 35 cells on one 8-bit sheet, and her face as the application's icon.
QImage drawCharacterSheet();
QImage drawApplicationIcon();
