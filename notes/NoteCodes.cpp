/*
 * Translates one-character codes into point sizes and colours and steps a code to the next. The
 * tables serve both uses: rowOf searches them by code, while nextCode takes the order of the rows
 * as the order of the steps, so moving a row changes what a click does. An unknown code gives
 * nullopt on look-up, which leaves the fallback to the caller.
 */
#include "NoteCodes.h"

#include <array>

namespace {

struct SizeRow {
    char16_t code;
    double points;
};

// In the order the composer's size button steps through them.
constexpr std::array<SizeRow, 5> sizeCycle {
    { { u'1', 12 }, { u'5', 13.5 }, { u'4', 15 }, { u'3', 16.5 }, { u'2', 8.25 } }
};

struct ColourRow {
    char16_t code;
    QRgb rgb;
};

// In the order the composer's colour buttons step through them.
constexpr std::array<ColourRow, 7> colourCycle { { { u'1', 0x000000 },
                                                   { u'7', 0xFF0000 },
                                                   { u'6', 0x00FF00 },
                                                   { u'5', 0xFFFF00 },
                                                   { u'4', 0x0000FF },
                                                   { u'3', 0x00FFFF },
                                                   { u'2', 0xFFFFFF } } };

template<typename Rows> std::optional<size_t> rowOf(const Rows &rows, QStringView code)
{
    if (code.isEmpty())
        return std::nullopt;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].code == code.front())
            return i;
    }
    return std::nullopt;
}

template<typename Rows> QString nextCode(const Rows &rows, QStringView code)
{
    const std::optional<size_t> row = rowOf(rows, code);
    // An unknown code comes back whole, so stepping has no effect on it.
    if (!row)
        return code.toString();
    // The remainder wraps the last row to the first: size code "2" is in row 4, and (4 + 1) % 5 =
    // 0 leads to "1".
    return QString(QChar(rows[(*row + 1) % rows.size()].code));
}

} // namespace

namespace NoteCodes {

std::optional<double> textSize(QStringView code)
{
    if (const std::optional<size_t> row = rowOf(sizeCycle, code))
        return sizeCycle[*row].points;
    return std::nullopt;
}

std::optional<QColor> colour(QStringView code)
{
    if (const std::optional<size_t> row = rowOf(colourCycle, code))
        return QColor(colourCycle[*row].rgb);
    return std::nullopt;
}

QString nextSizeCode(QStringView code)
{
    return nextCode(sizeCycle, code);
}

QString nextColourCode(QStringView code)
{
    return nextCode(colourCycle, code);
}

} // namespace NoteCodes
