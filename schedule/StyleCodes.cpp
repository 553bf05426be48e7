/*
 * Turns stored style codes into font sizes and colours, and finds the code that follows when a
 * style button is pressed. The next step is looked up by the value on screen rather than by the
 * code, so codes that look the same lead to the same next step. Unknown codes fall back to a
 * default look and can still be stepped on from there.
 */
#include "StyleCodes.h"

#include <array>
#include <utility>

namespace StyleTable {

namespace {

const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor cyan(0, 255, 255);
const QColor blue(0, 0, 255);
const QColor yellow(255, 255, 0);
const QColor green(0, 255, 0);
const QColor red(255, 0, 0);

// Each step: the size or colour shown now and the code that selects the next one.
template<typename Value, size_t N>
int nextCode(const std::array<std::pair<Value, int>, N> &cycle, Value shown, int currentCode)
{
    for (const auto &[value, next] : cycle) {
        if (value == shown)
            return next;
    }
    // Reached only if the cycle lacks the shown value; keeping the code leaves the style as it is.
    return currentCode;
}

} // namespace

double fontPointSize(int fontCode)
{
    switch (fontCode) {
    case 1:
        return 8.25;
    case 3:
        return 13.5;
    case 4:
        return 18;
    case 5:
        return 24;
    // Code 2 lands here, as do 0 (a day without a file) and unknown codes.
    default:
        return 12;
    }
}

QColor textColour(int foreCode)
{
    switch (foreCode) {
    case 2:
        return white;
    case 3:
        return cyan;
    case 4:
        return blue;
    case 5:
        return yellow;
    case 6:
        return green;
    case 7:
        return red;
    // Code 1 is black, and 0 and unknown codes share it.
    default:
        return black;
    }
}

QColor backgroundColour(int backCode)
{
    switch (backCode) {
    case 1:
        return black;
    case 3:
        return cyan;
    case 4:
        return blue;
    case 5:
        return yellow;
    case 6:
        return green;
    case 7:
        return red;
    // Here 2 is the regular code for white, so a day with all codes 0 shows black on white.
    default:
        return white;
    }
}

int nextFontCode(int fontCode)
{
    // Codes run 1, 2, 3, 4, 5 and back to 1. Code 0 shows 12 points and so steps to 3. Comparing
    // doubles exactly works because fontPointSize() returns these same literals; a size changed
    // there must be changed here too.
    static const std::array<std::pair<double, int>, 5> cycle { {
        { 8.25, 2 },
        { 12, 3 },
        { 13.5, 4 },
        { 18, 5 },
        { 24, 1 },
    } };
    return nextCode(cycle, fontPointSize(fontCode), fontCode);
}

int nextForeCode(int foreCode)
{
    // Codes count down from 7 to 1 and then start again at 7; code 0 shows black and steps to 7.
    static const std::array<std::pair<QColor, int>, 7> cycle { {
        { black, 7 },
        { red, 6 },
        { green, 5 },
        { yellow, 4 },
        { blue, 3 },
        { cyan, 2 },
        { white, 1 },
    } };
    return nextCode(cycle, textColour(foreCode), foreCode);
}

int nextBackCode(int backCode)
{
    // The same downward cycle, entered at white: 2 goes to 1, then 7. Code 0 shows white and so
    // steps to 1.
    static const std::array<std::pair<QColor, int>, 7> cycle { {
        { white, 1 },
        { black, 7 },
        { red, 6 },
        { green, 5 },
        { yellow, 4 },
        { blue, 3 },
        { cyan, 2 },
    } };
    return nextCode(cycle, backgroundColour(backCode), backCode);
}

} // namespace StyleTable
