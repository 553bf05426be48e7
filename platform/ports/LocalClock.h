#pragma once

#include "Clock.h"

#include <chrono>

// The computer's local time; a pause runs a nested event loop so the program stays alive while it waits.
//
// Every reading of the local time asks the C library, which checks the zone file on the disk each time. The jobs
// of one tick (clock label, chime, timed exit, scheduler, idle animation) all ask within a moment, so a reading
// is shared for a few milliseconds; a pause ends it, so that a wait always sees the time move on.
class LocalClock final : public Clock {
public:
    QDateTime now() const override;
    void pause(int milliseconds) override;

private:
    using Steady = std::chrono::steady_clock;

    mutable QDateTime m_reading;
    mutable Steady::time_point m_readAt;
};
