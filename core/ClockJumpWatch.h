#pragma once

#include <QObject>
#include <QTimer>

class Clock;

// Finds the jumps of the wall clock that nobody announces (a virtual machine's clock corrected by its host, a clock
// faked for one process): between two looks the wall clock ran apart from the steady clock by more than a second.
// It looks every ten seconds and whenever asked; a jump found is announced as the system's own are.
class ClockJumpWatch : public QObject {
    Q_OBJECT
public:
    explicit ClockJumpWatch(const Clock &clock);

    void start();
    // Compares the clocks now (once started).
    void look();

private:
    void takeReadings();

    const Clock &m_clock;
    QTimer m_timer;
    qint64 m_wall = 0;
    qint64 m_steady = 0;
};
