#pragma once

#include <QTime>

#include <optional>

class Clock;
class ServiceSettings;
class Voice;

// The chime three seconds before each full hour: the 500 ms tick plays it at "59:57" once and re-arms it in
// minute "00".
class HourlyChime {
public:
    HourlyChime(const ServiceSettings &settings, Voice &voice, const Clock &clock);

    void tickChime();
    // Milliseconds until the next tick that may play the chime, or none while it cannot (it is switched off, or
    // has played this hour).
    std::optional<qint64> untilNextTry(const QTime &now) const;
    bool played() const { return m_played; }

private:
    const ServiceSettings &m_settings;
    Voice &m_voice;
    const Clock &m_clock;
    bool m_played = false;
};
