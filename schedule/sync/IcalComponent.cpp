/*
 * Wraps libical for the rest of the sync: text is parsed into an owning pointer, and times are
 * converted between libical's form and QDateTime.
 */
#include "IcalComponent.h"

#include <QTimeZone>

namespace Ical {

IcalComponent parse(const QByteArray &data)
{
    return IcalComponent(icalparser_parse_string(data.constData()));
}

QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

QDateTime toDateTime(icaltimetype time)
{
    if (icaltime_is_null_time(time))
        return {};
    if (time.is_date)
        return QDate(time.year, time.month, time.day).startOfDay();
    // No zone and not UTC means a floating time, so its clock figures are kept: 09:00 stays 09:00
    // local.
    if (time.zone == nullptr && !icaltime_is_utc(time))
        return QDateTime(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second));
    const icaltimezone *zone = icaltime_is_utc(time) ? icaltimezone_get_utc_timezone() : time.zone;
    return QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(time, zone)).toLocalTime();
}

icaltimetype utcTime(const QDateTime &moment)
{
    // The 0 asks for a time of day, not a bare date.
    return icaltime_from_timet_with_zone(moment.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
}

} // namespace Ical
