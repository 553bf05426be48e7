#include "TickTimer.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 untilWoken = std::numeric_limits<qint64>::max();
// A tick aimed at a moment on the wall clock comes this much after it, so that a clock reading taken a few
// milliseconds before the tick cannot make it fall on the wrong side.
constexpr qint64 wallClockMargin = 20;

class QtTickTime final : public TickTime {
public:
    QtTickTime()
    {
        // Every sleep ends on a tick of the grid: a coarse timer could end it on the wrong side of a second.
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
    }
    qint64 elapsed() const override { return m_started.elapsed(); }
    void restart() override { m_started.start(); }
    void onWake(std::function<void()> wake) override { QObject::connect(&m_timer, &QTimer::timeout, &m_timer, wake); }
    void wakeIn(int milliseconds) override { m_timer.start(milliseconds); }
    void cancel() override { m_timer.stop(); }
    bool pending() const override { return m_timer.isActive(); }
    int remaining() const override { return m_timer.remainingTime(); }

private:
    QElapsedTimer m_started;
    QTimer m_timer;
};

} // namespace

TickTimer::TickTimer(int interval)
    : m_interval(interval)
    , m_ownTime(std::make_unique<QtTickTime>())
    , m_time(*m_ownTime)
{
    m_time.onWake([this] { fire(); });
}

TickTimer::TickTimer(int interval, TickTime &time)
    : m_interval(interval)
    , m_time(time)
{
    m_time.onWake([this] { fire(); });
}

TickTimer::~TickTimer()
{
    m_time.cancel();
}

void TickTimer::start()
{
    m_active = true;
    ++m_generation;
    m_time.restart();
    m_tick = 0;
    m_due = 1;
    arm();
}

void TickTimer::stop()
{
    m_active = false;
    ++m_generation;
    m_time.cancel();
}

void TickTimer::sleep(int ticks)
{
    m_due = m_tick + std::max(ticks, 1);
    arm();
}

int TickTimer::ticksUntil(qint64 milliseconds) const
{
    const qint64 target = m_time.elapsed() + milliseconds + wallClockMargin;
    const qint64 tick = (target + m_interval - 1) / m_interval;
    return static_cast<int>(std::clamp<qint64>(tick - m_tick, 1, std::numeric_limits<int>::max()));
}

void TickTimer::sleepUntilWoken()
{
    m_due = untilWoken;
    arm();
}

void TickTimer::wake()
{
    if (!m_active)
        return;
    m_due = std::min(m_due, ticksPassed() + 1);
    arm();
}

void TickTimer::catchUp()
{
    if (!m_active || ticksPassed() <= m_tick)
        return;
    m_due = ticksPassed();
    fire();
}

qint64 TickTimer::ticksPassed() const
{
    return m_time.elapsed() / m_interval;
}

void TickTimer::arm()
{
    if (!m_active)
        return;
    if (m_due == untilWoken) {
        m_time.cancel();
        return;
    }
    // A tick that a long handler let pass is not made up for: the next one in the future runs.
    m_due = std::max(m_due, ticksPassed() + 1);
    m_time.wakeIn(static_cast<int>(m_due * m_interval - m_time.elapsed()));
}

void TickTimer::fire()
{
    m_tick = m_due;
    m_due = m_tick + 1;
    const quint64 generation = m_generation;
    emit timeout();
    // Unless the handler stopped or began the timer anew, or chose its own next tick, the next tick runs.
    if (m_active && generation == m_generation && !m_time.pending() && m_due != untilWoken)
        arm();
}
