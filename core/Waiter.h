#pragma once

class Clock;
class SoundSequence;

// The wait of scripted animations: keeps the windows alive while time passes.
class Waiter {
public:
    // A wait holds `sequence`: what timers start meanwhile waits for the end of the scripted animation.
    Waiter(Clock &clock, SoundSequence &sequence);

    // Returns after `seconds` (fractions allowed), at midnight, or when the time reads 00:00:01, whichever comes
    // first. A wait started while another is in progress returns at once.
    void waitSeconds(double seconds);
    bool waiting() const { return m_waiting; }

private:
    Clock &m_clock;
    SoundSequence &m_sequence;
    bool m_waiting = false;
};
