/*
 * Moves a wall time and a steady count by hand. setNow() and advance() announce a jump, while
 * pass() moves both silently.
 */
#include "FakeClock.h"

#include <QCoreApplication>

#include <numeric>

void FakeClock::setNow(const QDateTime &now)
{
    m_now = now;
    emit jumps().jumped();
}

void FakeClock::advance(qint64 milliseconds)
{
    m_now = m_now.addMSecs(milliseconds);
    emit jumps().jumped();
}

void FakeClock::pass(qint64 milliseconds)
{
    m_now = m_now.addMSecs(milliseconds);
    m_steady += milliseconds;
}

void FakeClock::pause(int milliseconds)
{
    m_pauses.push_back(milliseconds);
    // advance() leaves the steady count alone, so the pause is added here.
    m_steady += milliseconds;
    advance(milliseconds);
    QCoreApplication::processEvents();
}

qint64 FakeClock::pausedMilliseconds() const
{
    return std::accumulate(m_pauses.begin(), m_pauses.end(), qint64 { 0 });
}
