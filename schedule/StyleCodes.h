#pragma once

#include <QColor>

// The three style codes a day text is stored with, and what each code means on screen.
struct StyleCodes {
    int font = 0;
    int fore = 0;
    int back = 0;

    bool operator==(const StyleCodes &) const = default;
};

namespace StyleTable {

double fontPointSize(int fontCode);
QColor textColour(int foreCode);
QColor backgroundColour(int backCode);

// The style buttons step through sizes and colours; each returns the code of the next step from the one shown.
int nextFontCode(int fontCode);
int nextForeCode(int foreCode);
int nextBackCode(int backCode);

} // namespace StyleTable
