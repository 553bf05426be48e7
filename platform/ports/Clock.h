#pragma once

#include <QDateTime>
#include <QObject>

// Tells when the local time jumps: the clock was set, or the computer woke from sleep. Timers that sleep towards a
// moment on the wall clock wake at it and aim again.
class ClockJumps : public QObject {
    Q_OBJECT
signals:
    void jumped();
};

// The local date and time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds of a clock that nobody sets: it runs on at the same pace whatever the wall clock does.
    virtual qint64 steadyMilliseconds() const = 0;
    // Lets about `milliseconds` pass while paint, timer and input events keep being handled; the wait
    // operation is built on it. A fake clock advances its time instead of sleeping.
    virtual void pause(int milliseconds) = 0;

    ClockJumps &jumps() const { return m_jumps; }

private:
    mutable ClockJumps m_jumps;
};
