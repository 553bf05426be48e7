#pragma once

#include <QFont>

// The note's face "標準明朝": a Japanese Mincho (serif) face of this desktop at `points`.
QFont noteFont(double points);
