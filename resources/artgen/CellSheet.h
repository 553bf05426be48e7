#pragma once

#include <QImage>

class QPainter;

// The character's 35 cells on one sheet, 8-bit at scale 1 and true colour at twice the size; her face as the
// application's icon, painted onto any device (the scalable icon's too) or drawn at its picture's size.
QImage drawCharacterSheet(int scale);
void paintApplicationIcon(QPainter &painter, QSizeF size);
// The circle her face is cut to, and the frame drawn inside it.
qreal applicationIconRadius(QSizeF size);
QImage drawApplicationIcon();
