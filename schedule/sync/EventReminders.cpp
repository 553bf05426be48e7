/*
 * A timer calls tick, which keeps today's and tomorrow's occurrences in memory, picks those within
 * the lead time and emits remind for them. A new date or an emptied m_comingFrom makes it fetch
 * the list again.
 */
#include "EventReminders.h"

#include "DaySync.h"
#include "platform/ports/Clock.h"

EventReminders::EventReminders(Source source, DaySync &sync, const Clock &clock)
    : m_source(std::move(source))
    , m_sync(sync)
    , m_clock(clock)
{
    m_timer.setInterval(tickMs);
    connect(&m_timer, &QTimer::timeout, this, &EventReminders::tick);
    connect(&sync, &DaySync::othersChanged, this, &EventReminders::eventsChanged);
}

void EventReminders::tick()
{
    if (m_leadMinutes <= 0)
        return;
    const QDateTime now = m_clock.now();
    if (m_comingFrom != now.date()) {
        m_comingFrom = now.date();
        // Tomorrow too: an event just after midnight is reminded before it.
        m_coming = m_source(now.date(), now.date().addDays(1));
    }
    for (const Occurrence &occurrence : std::as_const(m_coming)) {
        // With a lead of 5, a 10:30 start is due from 10:25 until just before 10:30.
        if (occurrence.allDay || occurrence.start <= now || occurrence.start.addSecs(-60 * m_leadMinutes) > now)
            continue;
        // A closed gate leaves the occurrence unmarked, so later ticks try it again until it
        // starts.
        if (m_sync.wasReminded(occurrence.key()) || (m_allowed && !m_allowed()))
            continue;
        m_sync.markReminded(occurrence.key());
        emit remind(occurrence);
    }
}
