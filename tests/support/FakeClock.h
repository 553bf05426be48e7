#pragma once

#include "platform/ports/Clock.h"

#include <vector>

// A clock that stands still until told to move. pause() moves it by the pause and lets pending events run once.
class FakeClock final : public Clock {
public:
    QDateTime now() const override { return m_now; }
    qint64 steadyMilliseconds() const override { return m_steady; }
    void pause(int milliseconds) override;

    // A time set or advanced by a test is a jump, as a clock set by the user is.
    void setNow(const QDateTime &now);
    void advance(qint64 milliseconds);
    // Time passing: the wall clock and the steady clock move on together, and nothing is announced.
    void pass(qint64 milliseconds);
    // The wall clock set with no word from the system, as the host of a virtual machine corrects its clock.
    void setNowUnannounced(const QDateTime &now) { m_now = now; }
    const std::vector<int> &pauses() const { return m_pauses; }
    // The sum of all pauses, for tests that check how long a sequence waited.
    qint64 pausedMilliseconds() const;

private:
    QDateTime m_now { QDate(2024, 4, 1), QTime(10, 0) };
    qint64 m_steady = 0;
    std::vector<int> m_pauses;
};
