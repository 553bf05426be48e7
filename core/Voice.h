#pragma once

#include <QString>

class ServiceSettings;
class SoundOut;

// The voice operations every window plays her speech and sounds through. All of them stay silent while the
// voice switch is off and never report errors: a missing file plays the default sound.
class Voice {
public:
    Voice(SoundOut &sound, const ServiceSettings &settings, QString programDirectory);

    // Plays a file of the program directory and returns when it has ended.
    void playVoice(const QString &fileName);
    // Starts a file of the program directory and returns at once; true when playback started.
    bool playVoiceAsync(const QString &fileName);
    // Plays a file given by its full path and returns when it has ended.
    void playFileSync(const QString &path);
    // Speaks 0–99 with the digit files, tens first; 100 as "hundred".
    void sayNumber(int n);

private:
    SoundOut &m_sound;
    const ServiceSettings &m_settings;
    QString m_programDirectory;
};
