#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

// An iCalendar component owned by the holder and freed with it.
struct IcalFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using IcalComponent = std::unique_ptr<icalcomponent, IcalFree>;

namespace Ical {

// Parses iCalendar text; nothing for text with no component.
IcalComponent parse(const QByteArray &data);
QString text(const char *value);
// A time of the data as a moment: a floating time counts as local wall time, a date as its local midnight.
QDateTime toDateTime(icaltimetype time);
icaltimetype utcTime(const QDateTime &moment);

} // namespace Ical
