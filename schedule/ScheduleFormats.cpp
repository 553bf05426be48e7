/*
 * Formats dates and times in Japanese; the era date goes through ICU, the rest is plain string
 * building.
 */
#include "ScheduleFormats.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace ScheduleFormats {

QString headerDate(QDate date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString eraDate(QDate date)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale japanese("ja_JP@calendar=japanese");
    const std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone("UTC"));
    // The day is fixed in the Gregorian calendar at noon UTC and written out in the era calendar of the same zone.
    icu::GregorianCalendar gregorian(*utc, status);
    // A new ICU calendar holds the current time; clearing it removes the leftover fields, such as
    // milliseconds.
    gregorian.clear();
    // ICU counts months from 0, so April is passed as 3.
    gregorian.set(date.year(), date.month() - 1, date.day(), 12, 0, 0);
    const UDate instant = gregorian.getTime(status);

    icu::SimpleDateFormat format(icu::UnicodeString(u"GGGGy年M月d日(EEEE)"), japanese, status);
    // Without this the formatter would use the system's time zone, where noon UTC can already be
    // the next day, as at UTC+13.
    format.setTimeZone(*utc);
    icu::UnicodeString text;
    format.format(instant, text);
    if (U_FAILURE(status))
        return {};
    // The length is passed because the ICU buffer need not end in a null character.
    return QString::fromUtf16(text.getBuffer(), text.length());
}

QString clockLabel(QTime time)
{
    // Hours 0 and 12 both become 12, and 15 becomes 3.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1%2:%3")
        .arg(time.hour() < 12 ? QStringLiteral("午前") : QStringLiteral("午後"))
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace ScheduleFormats
