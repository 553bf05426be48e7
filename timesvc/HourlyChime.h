#pragma once

class Clock;
class ServiceSettings;
class Voice;

// The chime three seconds before each full hour: the 500 ms tick plays it at "59:57" once and re-arms it in
// minute "00".
class HourlyChime {
public:
    HourlyChime(const ServiceSettings &settings, Voice &voice, const Clock &clock);

    void tickChime();
    bool played() const { return m_played; }

private:
    const ServiceSettings &m_settings;
    Voice &m_voice;
    const Clock &m_clock;
    bool m_played = false;
};
