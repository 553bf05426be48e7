#pragma once

#include "EventOccurrences.h"

#include <QObject>
#include <QTimer>

#include <functional>

class Clock;
class DaySync;

// Reminds of everyone else's timed events a number of minutes before they start, once per occurrence: what was
// reminded is kept with the sync's state, so a restart does not remind again.
class EventReminders : public QObject {
    Q_OBJECT
public:
    using Source = std::function<QList<Occurrence>(QDate from, QDate to)>;
    // `source` gives the events; `sync` keeps which were reminded.
    EventReminders(Source source, DaySync &sync, const Clock &clock);

    // 0 means no reminders.
    void setLeadMinutes(int minutes) { m_leadMinutes = minutes; }
    // Asked before each reminder: false holds it back (she is in timed exit, or calls are muted).
    void setGate(std::function<bool()> allowed) { m_allowed = std::move(allowed); }
    void start() { m_timer.start(); }
    // One look at the clock.
    void tick();
    // The events changed: the coming ones are looked up again.
    void eventsChanged() { m_comingFrom = {}; }

    static constexpr int tickMs = 5000;

signals:
    void remind(const Occurrence &occurrence);

private:
    Source m_source;
    DaySync &m_sync;
    const Clock &m_clock;
    int m_leadMinutes = 5;
    std::function<bool()> m_allowed;
    QTimer m_timer;
    // The coming occurrences, made again when the events or the date change.
    QList<Occurrence> m_coming;
    QDate m_comingFrom;
};
