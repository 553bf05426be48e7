/*
 * Blocks the caller by polling the clock in short pauses until the seconds have passed or the day
 * turns over.
 */
#include "Waiter.h"

#include "platform/ports/Clock.h"

#include <QTime>

namespace {

constexpr int pauseMilliseconds = 10;

double secondsOfDay(const QTime &time)
{
    return time.msecsSinceStartOfDay() / 1000.0;
}

} // namespace

Waiter::Waiter(Clock &clock)
    : m_clock(clock)
{
}

void Waiter::waitSeconds(double seconds)
{
    // A call made during a running wait returns at once, without waiting.
    if (m_waiting)
        return;
    m_waiting = true;
    const double start = secondsOfDay(m_clock.now().time());
    for (;;) {
        const QTime now = m_clock.now().time();
        // Negative once midnight has passed, which ends the wait early.
        const double elapsed = secondsOfDay(now) - start;
        if (elapsed >= seconds || elapsed < 0 || now.toString(u"hh:mm:ss") == u"00:00:01")
            break;
        m_clock.pause(pauseMilliseconds);
    }
    m_waiting = false;
}
