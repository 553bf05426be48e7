#pragma once

#include "core/TickTimer.h"

#include <algorithm>

// Milliseconds that stand still until the test moves them; a wake-up that comes due on the way is called at its
// own moment, as a timer would fire. A handler may move them on itself, as a long handler lets time pass.
class FakeTickTime final : public TickTime {
public:
    qint64 elapsed() const override { return m_now - m_started; }
    void restart() override { m_started = m_now; }
    void onWake(std::function<void()> wake) override { m_wake = std::move(wake); }
    void wakeIn(int milliseconds) override { m_wakeAt = m_now + milliseconds; }
    void cancel() override { m_wakeAt = -1; }
    bool pending() const override { return m_wakeAt >= 0; }
    int remaining() const override { return pending() ? static_cast<int>(m_wakeAt - m_now) : -1; }

    void advance(qint64 milliseconds)
    {
        const qint64 until = m_now + milliseconds;
        while (pending() && m_wakeAt <= until) {
            m_now = m_wakeAt;
            m_wakeAt = -1;
            m_wake();
        }
        m_now = std::max(m_now, until);
    }

private:
    qint64 m_now = 0;
    qint64 m_started = 0;
    qint64 m_wakeAt = -1;
    std::function<void()> m_wake;
};
