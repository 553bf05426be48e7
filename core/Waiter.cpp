#include "Waiter.h"

#include "SoundSequence.h"
#include "platform/ports/Clock.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

constexpr int msecsPerDay = 24 * 60 * 60 * 1000;

} // namespace

Waiter::Waiter(Clock &clock, SoundSequence &sequence)
    : m_clock(clock)
    , m_sequence(sequence)
{
}

void Waiter::waitSeconds(double seconds)
{
    if (m_waiting)
        return;
    m_waiting = true;
    const SoundSequence::Hold hold(m_sequence);
    // Counted in whole milliseconds of the day: in seconds as a fraction, 0.3 s passed could come out a hair short
    // of 0.3 and cost one more pause of a millisecond.
    const int start = m_clock.now().time().msecsSinceStartOfDay();
    const int wanted = static_cast<int>(std::lround(seconds * 1000));
    for (;;) {
        const QTime now = m_clock.now().time();
        const int msecs = now.msecsSinceStartOfDay();
        const int elapsed = msecs - start;
        if (elapsed >= wanted || elapsed < 0 || now.toString(u"hh:mm:ss") == u"00:00:01")
            break;
        // One pause to the end of the wait, or only to the next moment that can end it early (midnight, or
        // 00:00:01 just after it), so that a wait wakes the program once instead of every few milliseconds.
        const int toEnd = wanted - elapsed;
        const int toEarlyEnd = msecs < 1000 ? 1000 - msecs : msecsPerDay - msecs;
        m_clock.pause(std::min(toEnd, toEarlyEnd));
    }
    m_waiting = false;
}
