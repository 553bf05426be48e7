#pragma once

#include "StyleCodes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One day's schedule: its text (lines joined by "\n") and the codes it is shown with.
struct DayText {
    StyleCodes codes;
    QString text;

    bool operator==(const DayText &) const = default;
};

// The bytes of a day file: three two-byte codes (" 4"), then the text with CR LF line ends, no terminator.
// The text is CP932; one that CP932 cannot hold is written as UTF-8 behind a byte-order mark.
namespace DayFile {

inline constexpr qsizetype headerLength = 6;

QByteArray encode(const DayText &day);
// Reads the codes as numbers in their two bytes (a short file gives 0 for what is missing) and the whole text.
DayText decode(QByteArrayView bytes);

} // namespace DayFile
