#include "LocalClock.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds sharedFor { 10 };
// The jump timer is set so far ahead that it only ever ends by being cancelled.
constexpr time_t jumpTimerAhead = 10 * 365 * 24 * 3600;

// Sets the jump timer to end at `at` on the wall clock, and to be cancelled whenever the wall clock is set.
template<typename Setting> int setJumpTimer(int (*set)(int, int, const Setting *, Setting *), int timer, time_t at)
{
    Setting setting {};
    setting.it_value.tv_sec = at;
    return set(timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &setting, nullptr);
}

} // namespace

LocalClock::LocalClock()
    : m_jumpTimer(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC))
{
    // Without the kernel's word, timers aimed at the wall clock still wake at their time, only late after a jump.
    if (m_jumpTimer < 0)
        return;
    if (!armJumpTimer()) {
        close(m_jumpTimer);
        m_jumpTimer = -1;
        return;
    }
    m_jumpNotifier = std::make_unique<QSocketNotifier>(m_jumpTimer, QSocketNotifier::Read);
    QObject::connect(m_jumpNotifier.get(), &QSocketNotifier::activated, m_jumpNotifier.get(),
                     [this] { jumpTimerReady(); });
}

LocalClock::~LocalClock()
{
    m_jumpNotifier.reset();
    if (m_jumpTimer >= 0)
        close(m_jumpTimer);
}

QDateTime LocalClock::now() const
{
    const Steady::time_point at = Steady::now();
    if (!m_reading.isValid() || at - m_readAt >= sharedFor) {
        m_reading = QDateTime::currentDateTime();
        m_readAt = at;
    }
    return m_reading;
}

qint64 LocalClock::steadyMilliseconds() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now().time_since_epoch()).count();
}

void LocalClock::pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(std::max(milliseconds, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    m_reading = {};
}

bool LocalClock::armJumpTimer()
{
    return setJumpTimer(&timerfd_settime, m_jumpTimer, std::time(nullptr) + jumpTimerAhead) == 0;
}

void LocalClock::jumpTimerReady()
{
    std::uint64_t expirations = 0;
    if (read(m_jumpTimer, &expirations, sizeof expirations) >= 0 || errno != ECANCELED)
        return;
    // A cancelled timer stays readable until it is set again.
    armJumpTimer();
    m_reading = {};
    emit jumps().jumped();
}
