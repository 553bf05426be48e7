#include "LocalClock.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds sharedFor { 10 };

} // namespace

QDateTime LocalClock::now() const
{
    const Steady::time_point at = Steady::now();
    if (!m_reading.isValid() || at - m_readAt >= sharedFor) {
        m_reading = QDateTime::currentDateTime();
        m_readAt = at;
    }
    return m_reading;
}

void LocalClock::pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(std::max(milliseconds, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    m_reading = {};
}
