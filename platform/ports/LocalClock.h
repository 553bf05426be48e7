#pragma once

#include "Clock.h"

#include <chrono>
#include <memory>

class QSocketNotifier;

// The computer's local time; a pause runs a nested event loop so the program stays alive while it waits.
//
// Every reading of the local time asks the C library, which checks the zone file on the disk each time. The jobs
// of one tick (clock label, chime, timed exit, scheduler, idle animation) all ask within a moment, so a reading
// is shared for a few milliseconds; a pause ends it, so that a wait always sees the time move on.
//
// Jumps are told by the kernel: a wall-clock timer that is cancelled whenever the clock is set, the wake from a
// sleep included.
class LocalClock final : public Clock {
public:
    LocalClock();
    ~LocalClock() override;

    QDateTime now() const override;
    qint64 steadyMilliseconds() const override;
    void pause(int milliseconds) override;

private:
    using Steady = std::chrono::steady_clock;

    bool armJumpTimer();
    void jumpTimerReady();

    mutable QDateTime m_reading;
    mutable Steady::time_point m_readAt;
    int m_jumpTimer = -1;
    std::unique_ptr<QSocketNotifier> m_jumpNotifier;
};
