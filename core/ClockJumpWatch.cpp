#include "ClockJumpWatch.h"

#include "platform/ports/Clock.h"

#include <cstdlib>

namespace {

constexpr int lookInterval = 10000;
// Wakes late by a loaded machine and the rounding of two clock readings stay well below this.
constexpr qint64 jumpOver = 1000;

} // namespace

ClockJumpWatch::ClockJumpWatch(const Clock &clock)
    : m_clock(clock)
{
    m_timer.setInterval(lookInterval);
    m_timer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ClockJumpWatch::look);
    // After a jump, announced by the system or found here, the clocks are compared from the new time on.
    connect(&clock.jumps(), &ClockJumps::jumped, this, &ClockJumpWatch::takeReadings);
}

void ClockJumpWatch::start()
{
    takeReadings();
    m_timer.start();
}

void ClockJumpWatch::look()
{
    if (!m_timer.isActive())
        return;
    const qint64 wall = m_clock.now().toMSecsSinceEpoch();
    const qint64 steady = m_clock.steadyMilliseconds();
    const qint64 apart = (wall - m_wall) - (steady - m_steady);
    m_wall = wall;
    m_steady = steady;
    if (std::abs(apart) > jumpOver)
        emit m_clock.jumps().jumped();
}

void ClockJumpWatch::takeReadings()
{
    m_wall = m_clock.now().toMSecsSinceEpoch();
    m_steady = m_clock.steadyMilliseconds();
}
