/*
 * Turns one day's text, style codes and mark into an iCalendar event and back. The date travels in
 * the UID: uidOf builds it, dateOfUid takes it apart, and decode accepts an event only when that
 * succeeds. Encoding goes through newCalendar, newEvent and textOf, where libical objects are
 * built as a tree and freed together once the text is made. Nothing is kept between calls.
 */
#include "DayEvent.h"

#include "IcalComponent.h"

namespace {

// Events already on a server are recognised by this prefix, so changing it would make them count
// as someone else's.
const QString uidPrefix = QStringLiteral("tavisu-day-");
constexpr auto styleProperty = "X-TAVISU-STYLE";
constexpr auto markProperty = "X-TAVISU-MARK";

// Starting from libical's null date marks the value as a date without a time, which is what makes
// the event an all-day one.
icaltimetype dateValue(QDate date)
{
    icaltimetype value = icaltime_null_date();
    value.year = date.year();
    value.month = date.month();
    value.day = date.day();
    return value;
}

// The event owns the property once it is added, so nothing is freed here.
void addX(icalcomponent *event, const char *name, const QString &value)
{
    icalproperty *property = icalproperty_new_x(value.toUtf8().constData());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(event, property);
}

// Gives the first property of that name. A missing one gives an empty string, which decode takes
// as "keep the defaults".
QString xValue(icalcomponent *event, const char *name)
{
    for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        if (qstrcmp(icalproperty_get_x_name(p), name) == 0)
            return Ical::text(icalproperty_get_x(p));
    }
    return {};
}

// Her text keeps its lines with "\n"; a server may hand back "\r\n".
QString plainLines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

namespace DayEvent {

QString uidOf(QDate date)
{
    return uidPrefix + date.toString(QStringLiteral("yyyyMMdd"));
}

// The exact length is checked before the date is read, so a UID with anything after the eight
// digits is refused. So is an impossible date: "tavisu-day-20240230" gives nothing,
// "tavisu-day-20240305" gives 5 March 2024.
std::optional<QDate> dateOfUid(const QString &uid)
{
    if (!uid.startsWith(uidPrefix) || uid.size() != uidPrefix.size() + 8)
        return std::nullopt;
    const QDate date = QDate::fromString(uid.mid(uidPrefix.size()), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// DaySync reads the date back from this name by cutting off ".ics" and calling dateOfUid, so the
// two have to change together.
QString resourceName(QDate date)
{
    return uidOf(date) + QStringLiteral(".ics");
}

namespace {

icalcomponent *newCalendar()
{
    icalcomponent *calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Tavisu//Schedule calendar//JA"));
    return calendar;
}

// The event returned has no owner until the caller adds it to a calendar. An entry without a valid
// change time is stamped with the present moment.
icalcomponent *newEvent(const DayEntry &entry)
{
    icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_set_uid(event, uidOf(entry.date).toUtf8().constData());
    const icaltimetype stamp
        = Ical::utcTime(entry.modified.isValid() ? entry.modified : QDateTime::currentDateTimeUtc());
    icalcomponent_set_dtstamp(event, stamp);
    icalcomponent_add_property(event, icalproperty_new_lastmodified(stamp));
    icalcomponent_set_dtstart(event, dateValue(entry.date));
    // DTEND is exclusive in iCalendar: a day on 31 May ends on 1 June.
    icalcomponent_set_dtend(event, dateValue(entry.date.addDays(1)));
    // Transparent events do not make her look busy to calendars that work out free time.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    icalcomponent_set_summary(event, entry.day.text.section(u'\n', 0, 0).toUtf8().constData());
    icalcomponent_set_description(event, entry.day.text.toUtf8().constData());
    const StyleCodes &codes = entry.day.codes;
    addX(event, styleProperty, QStringLiteral("%1 %2 %3").arg(codes.font).arg(codes.fore).arg(codes.back));
    // Colour 0 means no mark and writes no property. Colour 2 with symbol 0 is written as "20",
    // one digit each, as decode expects.
    if (entry.markColour != 0)
        addX(event, markProperty, QStringLiteral("%1%2").arg(entry.markColour).arg(entry.markSymbol));
    return event;
}

// Takes over the calendar: it is freed here with the events added to it, so callers must not touch
// either afterwards. The string from the _r call belongs to the caller and is freed too.
QByteArray textOf(icalcomponent *calendar)
{
    char *text = icalcomponent_as_ical_string_r(calendar);
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    icalcomponent_free(calendar);
    return bytes;
}

} // namespace

QByteArray encode(const DayEntry &entry)
{
    icalcomponent *calendar = newCalendar();
    icalcomponent_add_component(calendar, newEvent(entry));
    return textOf(calendar);
}

QByteArray encodeAll(const QList<DayEntry> &entries)
{
    icalcomponent *calendar = newCalendar();
    for (const DayEntry &entry : entries)
        icalcomponent_add_component(calendar, newEvent(entry));
    return textOf(calendar);
}

std::optional<DayEntry> decode(const QByteArray &data)
{
    const IcalComponent parsed = Ical::parse(data);
    if (!parsed)
        return std::nullopt;
    // The parser may hand back a bare event or a calendar around it. Of several events in a
    // calendar the first is read.
    icalcomponent *event = icalcomponent_isa(parsed.get()) == ICAL_VEVENT_COMPONENT
        ? parsed.get()
        : icalcomponent_get_first_component(parsed.get(), ICAL_VEVENT_COMPONENT);
    if (!event)
        return std::nullopt;
    const std::optional<QDate> date = dateOfUid(Ical::text(icalcomponent_get_uid(event)));
    if (!date)
        return std::nullopt;

    DayEntry entry;
    entry.date = *date;
    // A description "A\nB" with the summary "C" becomes "C\nB": the first line is cut off by its
    // length and the line break stays with the rest.
    const QString summary = plainLines(Ical::text(icalcomponent_get_summary(event)));
    QString text = plainLines(Ical::text(icalcomponent_get_description(event)));
    if (text.isEmpty())
        text = summary;
    else if (text.section(u'\n', 0, 0) != summary)
        text = summary + text.mid(text.section(u'\n', 0, 0).size());
    // The iCalendar reader trims spaces at the ends of a value; a day of only spaces stays a day with a text.
    entry.day.text = text.isEmpty() ? QStringLiteral(" ") : text;

    // Codes count only when there are exactly three parts; otherwise the entry keeps its default
    // codes.
    const QStringList codes = xValue(event, styleProperty).split(u' ', Qt::SkipEmptyParts);
    if (codes.size() == 3)
        entry.day.codes = { codes.at(0).toInt(), codes.at(1).toInt(), codes.at(2).toInt() };
    const QString mark = xValue(event, markProperty);
    // Colour has to be 1 to 3 and symbol 0 to 3. Anything else leaves the day without a mark
    // instead of bringing in values out of range.
    if (mark.size() == 2 && mark.at(0) >= u'1' && mark.at(0) <= u'3' && mark.at(1) >= u'0' && mark.at(1) <= u'3') {
        entry.markColour = mark.at(0).digitValue();
        entry.markSymbol = mark.at(1).digitValue();
    }
    icalproperty *modified = icalcomponent_get_first_property(event, ICAL_LASTMODIFIED_PROPERTY);
    // DTSTAMP stands in when there is no LAST-MODIFIED. The time matters when both sides changed,
    // as DaySync::merged puts the newer text first.
    const icaltimetype stamp = modified ? icalproperty_get_lastmodified(modified) : icalcomponent_get_dtstamp(event);
    entry.modified = Ical::toDateTime(stamp).toUTC();
    return entry;
}

} // namespace DayEvent
