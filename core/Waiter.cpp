#include "Waiter.h"

#include "SoundSequence.h"
#include "platform/ports/Clock.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

constexpr int msecsPerDay = 24 * 60 * 60 * 1000;

double secondsOfDay(const QTime &time)
{
    return time.msecsSinceStartOfDay() / 1000.0;
}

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
    const double start = secondsOfDay(m_clock.now().time());
    for (;;) {
        const QTime now = m_clock.now().time();
        const double elapsed = secondsOfDay(now) - start;
        if (elapsed >= seconds || elapsed < 0 || now.toString(u"hh:mm:ss") == u"00:00:01")
            break;
        // One pause to the end of the wait, or only to the next moment that can end it early (midnight, or
        // 00:00:01 just after it), so that a wait wakes the program once instead of every few milliseconds.
        const int msecs = now.msecsSinceStartOfDay();
        const int toEnd = static_cast<int>(std::ceil((seconds - elapsed) * 1000));
        const int toEarlyEnd = msecs < 1000 ? 1000 - msecs : msecsPerDay - msecs;
        m_clock.pause(std::max(1, std::min(toEnd, toEarlyEnd)));
    }
    m_waiting = false;
}
