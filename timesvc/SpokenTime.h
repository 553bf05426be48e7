#pragma once

#include <QString>
#include <QTime>

class Clock;
class Voice;

// Her telling the time with the number voices: at most once in each ten-second slot of the clock.
class SpokenTime {
public:
    SpokenTime(Voice &voice, const Clock &clock);

    // Takes the hour (1–12) and minute to say from the clock; refreshed every 3 s.
    void refreshSpeechTime();
    // The same with the time the clock read at a refresh that was due a while ago.
    void refreshSpeechTime(const QTime &readAt);
    // Says the time unless it was already said in this ten-second slot or is being said.
    void sayTime();

    int hour() const { return m_hour; }
    int minute() const { return m_minute; }

private:
    Voice &m_voice;
    const Clock &m_clock;
    QString m_guard;
    bool m_speaking = false;
    int m_hour = 12;
    int m_minute = 0;
};
