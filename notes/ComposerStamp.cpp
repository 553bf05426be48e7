/*
 * Builds the stamp from a fixed pattern and its own weekday names, so the system's language has no
 * effect on it.
 */
#include "ComposerStamp.h"

#include <array>

QString composerStamp(const QDateTime &now)
{
    static constexpr std::array<QStringView, 7> weekdays { u"月", u"火", u"水", u"木", u"金", u"土", u"日" };
    const QDate date = now.date();
    const QTime time = now.time();
    // Hours 0 and 12 both show as 12, and 13 shows as 01.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1月%2日(%3)%4時%5分 %6")
        .arg(date.month())
        .arg(date.day())
        .arg(weekdays.at(static_cast<size_t>(date.dayOfWeek() - 1)))
        .arg(hour12, 2, 10, QChar(u'0'))
        .arg(time.minute(), 2, 10, QChar(u'0'))
        .arg(time.hour() < 12 ? QStringLiteral("午前") : QStringLiteral("午後"));
}
