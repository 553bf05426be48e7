/*
 * Turns spoken phrases and numbers into plays on the sound port. Each play asks the voice switch
 * first, so switching it off in the middle of a number silences the files still to come.
 */
#include "Voice.h"

#include "core/settings/ServiceSettings.h"
#include "platform/ports/SoundOut.h"
#include "resources/VoiceNames.h"

Voice::Voice(SoundOut &sound, const ServiceSettings &settings, QString programDirectory)
    : m_sound(sound)
    , m_settings(settings)
    , m_programDirectory(std::move(programDirectory))
{
}

void Voice::playVoice(const QString &fileName)
{
    if (m_settings.voiceOn())
        m_sound.play(m_programDirectory + fileName, Playback::Sync);
}

bool Voice::playVoiceAsync(const QString &fileName)
{
    if (!m_settings.voiceOn())
        return false;
    return m_sound.play(m_programDirectory + fileName, Playback::Async);
}

void Voice::playFileSync(const QString &path)
{
    if (m_settings.voiceOn())
        m_sound.play(path, Playback::Sync);
}

void Voice::sayNumber(int n)
{
    const auto digitFile = [](int digit) { return QStringLiteral("WAV0%1.WAV").arg(digit); };
    // A full 100 % of free resources is spoken as "hundred" rather than as a tens digit of 10.
    if (n == 100) {
        playVoice(VoiceNames::wav202);
        return;
    }
    if (n < 0 || n > 99)
        return;
    // 47 plays digit 4, wav201 and digit 7; 13 plays only wav201 and digit 3, as a leading 1 is
    // not spoken.
    int units = n;
    if (n >= 10) {
        if (n >= 20)
            playVoice(digitFile(n / 10));
        playVoice(VoiceNames::wav201);
        units = n % 10;
    }
    // A zero unit is spoken only for 0 itself: 30 ends after wav201.
    if (units > 0 || n == 0)
        playVoice(digitFile(units));
}
