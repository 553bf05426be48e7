#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

// The size and colour codes a note keeps in its settings: one character each, only the first character counts.
namespace NoteCodes {

// Table A: "1" 12, "2" 8.25, "3" 16.5, "4" 15, "5" 13.5 points.
std::optional<double> textSize(QStringView code);
// Table B, for text and background alike: "1" black … "7" red.
std::optional<QColor> colour(QStringView code);

// The composer's size button steps 12 → 13.5 → 15 → 16.5 → 8.25 → 12; an unknown code stays as it is.
QString nextSizeCode(QStringView code);
// The colour buttons step black → red → green → yellow → blue → cyan → white → black; an unknown code stays.
QString nextColourCode(QStringView code);

// What a window shows when a code is missing or unknown.
inline constexpr double designSize = 13.5;
inline const QColor designText { Qt::black };
inline const QColor designBackground { Qt::white };

} // namespace NoteCodes

// The three codes that give a note its look.
struct NoteLook {
    QString sizeCode;
    QString textColourCode;
    QString backgroundCode;

    // 12 points, black on white: the composer's look at start-up and after each creation.
    static NoteLook composerStart() { return { QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2") }; }

    double textSize() const { return NoteCodes::textSize(sizeCode).value_or(NoteCodes::designSize); }
    QColor textColour() const { return NoteCodes::colour(textColourCode).value_or(NoteCodes::designText); }
    QColor background() const { return NoteCodes::colour(backgroundCode).value_or(NoteCodes::designBackground); }

    bool operator==(const NoteLook &) const = default;
};
