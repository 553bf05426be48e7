/*
 * Works out on which days the events in an iCalendar text fall. occurrencesBetween first gathers
 * the moments replaced by RECURRENCE-ID events, then expand walks each event's rule and leaves out
 * those moments and the EXDATEs. Moments are compared as seconds since the epoch, so the same
 * instant matches whatever zone it was written in. spanOf gives a cheap summary by which a caller
 * can skip events without expanding them.
 */
#include "EventOccurrences.h"

#include "DayEvent.h"
#include "IcalComponent.h"

#include <QSet>

#include <algorithm>

namespace {

// A yearly rule from 1990 has a few dozen steps; a secondly one is cut off rather than walked for ever.
constexpr int stepLimit = 200000;

// A step of the rule takes its zone and its all-day flag from DTSTART, so 09:00 stays 09:00 in the
// event's own zone when the clocks change.
QDateTime startOf(icaltimetype time, icaltimetype dtstart)
{
    time.zone = dtstart.zone;
    time.is_date = dtstart.is_date;
    return Ical::toDateTime(time);
}

// Only the day of the start counts, with both ends of the range included; how long the event lasts
// plays no part.
bool falls(const QDateTime &start, QDate from, QDate to)
{
    return start.isValid() && start.date() >= from && start.date() <= to;
}

QSet<qint64> excluded(icalcomponent *event, icaltimetype dtstart)
{
    QSet<qint64> moments;
    for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
        icaltimetype exdate = icalproperty_get_exdate(p);
        // A time with neither a zone nor UTC is read in DTSTART's zone; otherwise it could name
        // another instant than the step it is meant to strike out.
        if (!exdate.zone && !icaltime_is_utc(exdate))
            exdate.zone = dtstart.zone;
        moments.insert(Ical::toDateTime(exdate).toSecsSinceEpoch());
    }
    return moments;
}

void expand(icalcomponent *event, const QSet<qint64> &overridden, QDate from, QDate to, QList<Occurrence> &into)
{
    const icaltimetype dtstart = icalcomponent_get_dtstart(event);
    if (icaltime_is_null_time(dtstart))
        return;
    Occurrence base;
    base.uid = Ical::text(icalcomponent_get_uid(event));
    base.summary = Ical::text(icalcomponent_get_summary(event));
    base.allDay = dtstart.is_date;

    icalproperty *rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    const bool isOverride = !icaltime_is_null_time(icalcomponent_get_recurrenceid(event));
    // An event without a rule, or one that replaces a single occurrence, gives one occurrence at
    // its own start.
    if (!rule || isOverride) {
        base.start = Ical::toDateTime(dtstart);
        if (falls(base.start, from, to))
            into.append(base);
        return;
    }
    const QSet<qint64> skipped = excluded(event, dtstart) + overridden;
    const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
    icalrecur_iterator *steps = icalrecur_iterator_new(recurrence, dtstart);
    if (!steps)
        return;
    // A rule without a count can start its walk just before the days asked for, instead of at its first day.
    if (recurrence.count == 0 && from.addDays(-1) > QDate(dtstart.year, dtstart.month, dtstart.day)) {
        // Only the date is moved, the time of day stays. For a range from 10 March the walk begins
        // on 9 March, and falls drops what is too early. A rule with a count is walked from
        // DTSTART, because its earlier steps use up the count.
        icaltimetype near = dtstart;
        const QDate day = from.addDays(-1);
        near.year = day.year();
        near.month = day.month();
        near.day = day.day();
        // When libical refuses the new start, a fresh iterator walks from DTSTART; slower, but
        // with the same result.
        if (!icalrecur_iterator_set_start(steps, near)) {
            icalrecur_iterator_free(steps);
            steps = icalrecur_iterator_new(recurrence, dtstart);
        }
    }
    int count = 0;
    for (icaltimetype next = icalrecur_iterator_next(steps); !icaltime_is_null_time(next) && count < stepLimit;
         next = icalrecur_iterator_next(steps), ++count) {
        Occurrence one = base;
        one.start = startOf(next, dtstart);
        // Steps come in rising order, so the first one past the range ends the walk. This is what
        // stops a rule without an end.
        if (one.start.date() > to)
            break;
        if (falls(one.start, from, to) && !skipped.contains(one.start.toSecsSinceEpoch()))
            into.append(one);
    }
    icalrecur_iterator_free(steps);
}

// The events of a parsed text: the component itself when it is one, else the events it holds.
QList<icalcomponent *> eventsOf(icalcomponent *parsed)
{
    // The pointers belong to the parsed component and are good only while it lives.
    QList<icalcomponent *> events;
    if (icalcomponent_isa(parsed) == ICAL_VEVENT_COMPONENT)
        events.append(parsed);
    for (icalcomponent *e = icalcomponent_get_first_component(parsed, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(parsed, ICAL_VEVENT_COMPONENT))
        events.append(e);
    return events;
}

} // namespace

// A timed event gives "09:05 Dentist", an all-day one just its summary.
QString Occurrence::line() const
{
    return allDay ? summary : start.toString(QStringLiteral("HH:mm ")) + summary;
}

QList<Occurrence> occurrencesBetween(const QByteArray &data, QDate from, QDate to)
{
    QList<Occurrence> found;
    const IcalComponent parsed = Ical::parse(data);
    if (!parsed)
        return found;
    const QList<icalcomponent *> events = eventsOf(parsed.get());

    // An occurrence moved or changed by a RECURRENCE-ID event replaces the one the rule makes.
    QHash<QString, QSet<qint64>> overridden;
    // A pass of its own, because a replacing event may stand before or after its series in the
    // text. Moments are kept by UID, so one series does not strike out another's. If a Monday 11
    // March 10:00 meeting is moved to Tuesday 15:00, the step on the 11th is skipped and the
    // replacing event adds the one on the 12th.
    for (icalcomponent *event : events) {
        const icaltimetype recurrence = icalcomponent_get_recurrenceid(event);
        if (!icaltime_is_null_time(recurrence)) {
            icaltimetype instant = recurrence;
            if (!instant.zone && !icaltime_is_utc(instant))
                instant.zone = icalcomponent_get_dtstart(event).zone;
            overridden[Ical::text(icalcomponent_get_uid(event))].insert(Ical::toDateTime(instant).toSecsSinceEpoch());
        }
    }
    for (icalcomponent *event : events) {
        // Her own days are left out, since these are the events of others.
        if (DayEvent::dateOfUid(Ical::text(icalcomponent_get_uid(event))))
            continue;
        expand(event, overridden.value(Ical::text(icalcomponent_get_uid(event))), from, to, found);
    }
    // Events with the same start are ordered by summary, so the list comes out in a steady order.
    std::sort(found.begin(), found.end(), [](const Occurrence &a, const Occurrence &b) {
        return a.start != b.start ? a.start < b.start : a.summary < b.summary;
    });
    return found;
}

// Text that cannot be parsed gives a default span with no first day.
EventSpan spanOf(const QByteArray &data)
{
    EventSpan span;
    const IcalComponent parsed = Ical::parse(data);
    if (!parsed)
        return span;
    const QList<icalcomponent *> events = eventsOf(parsed.get());
    for (icalcomponent *event : std::as_const(events)) {
        const QDateTime start = Ical::toDateTime(icalcomponent_get_dtstart(event));
        // The earliest start of all events counts: a series from 4 March with one occurrence moved
        // to 2 March gives 2 March.
        if (start.isValid() && (!span.first.isValid() || start.date() < span.first))
            span.first = start.date();
        span.recurs = span.recurs || icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)
            || icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
    }
    return span;
}
