#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// A repeating timer whose owner can say, at a tick, that the coming ticks would change nothing: it then sleeps
// through them instead of waking the program for each, and ticks again on the first one that may matter. Its
// ticks keep their places on the grid that start() lays, so a tick after a sleep comes when it would have come.
class TickTimer : public QObject {
    Q_OBJECT
public:
    explicit TickTimer(int interval);

    int interval() const { return m_interval; }
    bool isActive() const { return m_active; }
    // Milliseconds until the next tick runs; -1 while it sleeps until woken or is stopped.
    int remainingTime() const { return m_timer.remainingTime(); }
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
    qint64 sinceTick() const { return std::max<qint64>(m_started.elapsed() - m_tick * m_interval, 0); }

signals:
    void timeout();

private:
    qint64 ticksPassed() const;
    void arm();
    void fire();

    const int m_interval;
    bool m_active = false;
    // Bumped by start() and stop(), so that a tick knows whether its handler began the timer anew.
    quint64 m_generation = 0;
    QElapsedTimer m_started;
    qint64 m_tick = 0;
    // The tick that is to run next; untilWoken while nothing is due.
    qint64 m_due = 0;
    QTimer m_timer;
};
