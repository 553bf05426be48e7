#pragma once

#include <QColor>
#include <QDateTime>
#include <QPoint>
#include <QString>

#include <array>

// What the clock on the main window shows.
enum class ClockMode { Time = 0, Date = 1, Analog = 2 };

// The digital label: "hh:mm" in 12-hour form with the Japanese AM/PM text, or the date "YY/M/D"; empty in the
// analog mode.
QString clockLabelText(ClockMode mode, const QDateTime &now);

// One hand of the analog face, in twips of the face (495 × 495, centre (235, 215)); width in pixels.
struct ClockHand {
    QPoint start;
    QPoint end;
    QColor colour;
    int width;
};

inline constexpr QPoint clockCentre { 235, 215 };
inline constexpr int clockFaceTwips = 495;

// The hour, minute and second hands at `time`.
std::array<ClockHand, 3> clockHands(const QTime &time);
