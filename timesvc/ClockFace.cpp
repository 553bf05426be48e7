/*
 * Computes what the clock shows from a given time: the label text for a mode, or the end points,
 * colours and widths of three hands. Both functions depend only on their arguments, and handEnd
 * supplies the geometry.
 */
#include "ClockFace.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr double baseLength = 250;
constexpr double pi = 3.141592;

QPoint handEnd(double degrees, double factor)
{
    const double radians = degrees / 180 * pi;
    const long dx = std::lround(baseLength * factor * std::cos(radians));
    const long dy = std::lround(baseLength * factor * std::sin(radians));
    // Subtracting makes 0 degrees point left and 90 up, turning clockwise. At 3:00 the hour hand
    // has 30 * 3 + 90 = 180 degrees and ends at (360, 215).
    return { clockCentre.x() - static_cast<int>(dx), clockCentre.y() - static_cast<int>(dy) };
}

} // namespace

QString clockLabelText(ClockMode mode, const QDateTime &now)
{
    switch (mode) {
    case ClockMode::Time: {
        static const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        const QTime time = now.time();
        // Hours 0 and 12 both read 12, so 00:05 becomes 12:05 with the AM text.
        const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'))
            + (time.hour() < 12 ? japanese.amText() : japanese.pmText());
    }
    case ClockMode::Date:
        return now.date().toString(u"yy/M/d");
    case ClockMode::Analog:
        return {};
    }
    return {};
}

std::array<ClockHand, 3> clockHands(const QTime &time)
{
    const double hour = time.hour();
    const double minute = time.minute();
    const double second = time.second();
    return { {
        { clockCentre, handEnd(30 * (hour + minute / 60) + 90, 0.5), QColor(255, 0, 255), 2 },
        { clockCentre, handEnd(6 * minute + 90, 0.6), QColor(0, 0, 255), 2 },
        { clockCentre, handEnd(6 * second + 90, 0.9), QColor(0, 0, 0), 1 },
    } };
}
