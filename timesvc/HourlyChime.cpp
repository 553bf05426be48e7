#include "HourlyChime.h"

#include "app/ServiceSettings.h"
#include "app/Voice.h"
#include "platform/ports/Clock.h"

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
    if (!m_played && now.toString(u"mm:ss") == u"59:57")
        m_played = m_voice.playVoiceAsync(QStringLiteral("TIME.WAV"));
    if (now.toString(u"mm") == u"00")
        m_played = false;
}
