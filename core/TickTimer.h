#pragma once

#include <QObject>

#include <algorithm>
#include <functional>
#include <memory>

// The time a TickTimer runs on: a monotonic count of milliseconds and one wake-up at a time, for one timer. Qt's
// own by default; a test hands in one that moves when told.
class TickTime {
public:
    virtual ~TickTime() = default;
    // Milliseconds since the last restart().
    virtual qint64 elapsed() const = 0;
    virtual void restart() = 0;
    // What a wake-up calls; set once, by the timer.
    virtual void onWake(std::function<void()> wake) = 0;
    // One wake-up, `milliseconds` from now, in place of any still pending.
    virtual void wakeIn(int milliseconds) = 0;
    virtual void cancel() = 0;
    virtual bool pending() const = 0;
    // Milliseconds until the pending wake-up; -1 when none is.
    virtual int remaining() const = 0;
};

// A repeating timer whose owner can say, at a tick, that the coming ticks would change nothing: it then sleeps
// through them instead of waking the program for each, and ticks again on the first one that may matter. Its
// ticks keep their places on the grid that start() lays, so a tick after a sleep comes when it would have come.
class TickTimer : public QObject {
    Q_OBJECT
public:
    explicit TickTimer(int interval);
    TickTimer(int interval, TickTime &time);
    ~TickTimer() override;

    int interval() const { return m_interval; }
    bool isActive() const { return m_active; }
    // Milliseconds until the next tick runs; -1 while it sleeps until woken or is stopped.
    int remainingTime() const { return m_time.remaining(); }
    // The first tick comes one interval from now.
    void start();
    void stop();

    // From a tick: the next tick to run is `ticks` ticks after this one (1 is the next).
    void sleep(int ticks);
    // The ticks from this one to the first that comes at least `milliseconds` from now.
    int ticksUntil(qint64 milliseconds) const;
    // From a tick: no tick changes anything until wake() or catchUp().
    void sleepUntilWoken();
    // Something the ticks read has changed: the next tick of the grid runs.
    void wake();
    // For a value that matters only when read: if ticks passed in a sleep, the latest of them runs now.
    void catchUp();
    // From a tick: how long ago on the grid the tick that runs was due (more than a little only in a catchUp()).
    // A tick may run up to a millisecond before its moment by the millisecond clock: that counts as none.
    qint64 sinceTick() const { return std::max<qint64>(m_time.elapsed() - m_tick * m_interval, 0); }

signals:
    void timeout();

private:
    qint64 ticksPassed() const;
    void arm();
    void fire();

    const int m_interval;
    std::unique_ptr<TickTime> m_ownTime;
    TickTime &m_time;
    bool m_active = false;
    // Bumped by start() and stop(), so that a tick knows whether its handler began the timer anew.
    quint64 m_generation = 0;
    qint64 m_tick = 0;
    // The tick that is to run next; untilWoken while nothing is due.
    qint64 m_due = 0;
};
