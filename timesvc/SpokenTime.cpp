#include "SpokenTime.h"

#include "core/Voice.h"
#include "platform/ports/Clock.h"
#include "resources/VoiceNames.h"

#include <QTime>

SpokenTime::SpokenTime(Voice &voice, const Clock &clock)
    : m_voice(voice)
    , m_clock(clock)
{
    refreshSpeechTime();
}

void SpokenTime::refreshSpeechTime()
{
    const QTime now = m_clock.now().time();
    m_hour = now.hour() % 12 == 0 ? 12 : now.hour() % 12;
    m_minute = now.minute();
}

void SpokenTime::sayTime()
{
    const QString tens = m_clock.now().time().toString(u"ss").left(1);
    if (tens == m_guard)
        return;
    m_voice.sayNumber(m_hour);
    m_voice.playVoice(VoiceNames::twav_t2);
    if (m_minute != 0) {
        m_voice.sayNumber(m_minute);
        const int last = m_minute % 10;
        const bool fun = last == 2 || last == 5 || last == 7 || last == 8 || last == 9;
        m_voice.playVoice(fun ? VoiceNames::twav_t1 : VoiceNames::twav_t4);
    }
    m_voice.playVoice(VoiceNames::twav_t3);
    // The slot is taken after speaking, as the speech itself lets the clock move on.
    m_guard = m_clock.now().time().toString(u"ss").left(1);
}
