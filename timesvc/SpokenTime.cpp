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
    refreshSpeechTime(m_clock.now().time());
}

void SpokenTime::refreshSpeechTime(const QTime &readAt)
{
    m_hour = readAt.hour() % 12 == 0 ? 12 : readAt.hour() % 12;
    m_minute = readAt.minute();
}

void SpokenTime::sayTime()
{
    // The speech lets timers run: the 3-s refresh may change the minute, and a pointing may arrive, before the
    // sentence ends. One reading of the clock takes the slot, and the time said is the one held when she began.
    if (m_speaking)
        return;
    const QString tens = m_clock.now().time().toString(u"ss").left(1);
    if (tens == m_guard)
        return;
    m_guard = tens;
    const int hour = m_hour;
    const int minute = m_minute;
    m_speaking = true;
    m_voice.sayNumber(hour);
    m_voice.playVoice(VoiceNames::twav_t2);
    if (minute != 0) {
        m_voice.sayNumber(minute);
        const int last = minute % 10;
        const bool fun = last == 2 || last == 5 || last == 7 || last == 8 || last == 9;
        m_voice.playVoice(fun ? VoiceNames::twav_t1 : VoiceNames::twav_t4);
    }
    m_voice.playVoice(VoiceNames::twav_t3);
    m_speaking = false;
}
