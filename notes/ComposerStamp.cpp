#include "ComposerStamp.h"

#include <array>

QString composerStamp(const QDateTime &now)
{
    static constexpr std::array<QStringView, 7> weekdays { u"月", u"火", u"水", u"木", u"金", u"土", u"日" };
    const QDate date = now.date();
    const QTime time = now.time();
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QStringView designator = time.hour() < 12 ? u"午前" : u"午後";
    return QString::number(date.month()) + u"月" + QString::number(date.day()) + u"日("
        + weekdays.at(static_cast<size_t>(date.dayOfWeek() - 1)) + u")"
        + QStringLiteral("%1").arg(hour12, 2, 10, QChar(u'0')) + u"時"
        + QStringLiteral("%1").arg(time.minute(), 2, 10, QChar(u'0')) + u"分 " + designator;
}
