#include "HourlyChime.h"

#include "core/Voice.h"
#include "core/settings/ServiceSettings.h"
#include "platform/ports/Clock.h"
#include "resources/VoiceNames.h"

HourlyChime::HourlyChime(const ServiceSettings &settings, Voice &voice, const Clock &clock)
    : m_settings(settings)
    , m_voice(voice)
    , m_clock(clock)
{
}

void HourlyChime::tickChime()
{
    if (!m_settings.hourlyChime())
        return;
    const QTime now = m_clock.now().time();
    // The flag keeps the result of the play: with the voice off nothing starts and the chime is tried again.
    if (!m_played && now.minute() == 59 && now.second() == 57)
        m_played = m_voice.playVoiceAsync(VoiceNames::time);
    if (now.minute() == 0)
        m_played = false;
}

std::optional<qint64> HourlyChime::untilNextTry(const QTime &now) const
{
    if (!m_settings.hourlyChime() || m_played)
        return std::nullopt;
    const QTime chime(now.hour(), 59, 57);
    if (now < chime)
        return now.msecsTo(chime);
    // Every tick of second 57 tries again until it plays.
    if (now.minute() == 59 && now.second() == 57)
        return 0;
    return std::nullopt;
}
