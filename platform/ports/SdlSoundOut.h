#pragma once

#include "SoundOut.h"

#include <QTimer>

#include <chrono>
#include <cstdint>

struct PcmSound;

// Plays WAV files through SDL's audio queue. The device is opened on first use, with SDL's silent dummy driver
// when no real one works, so a synchronous play takes the sound's time on every machine. After a quiet second it
// is closed again, and the next sound opens it anew.
class SdlSoundOut final : public SoundOut {
public:
    SdlSoundOut();
    ~SdlSoundOut() override;
    SdlSoundOut(const SdlSoundOut &) = delete;
    SdlSoundOut &operator=(const SdlSoundOut &) = delete;

    bool play(const QString &path, Playback mode, MissingFile missing = MissingFile::PlayDefault) override;
    void stop() override;

private:
    bool start(const PcmSound &sound);
    bool openDevice(int sampleRate, int channels);
    void closeDevice();
    void waitUntilPlayed(std::uint64_t generation);
    void closeWhenIdle();

    bool m_audioStarted = false;
    std::uint32_t m_device = 0;
    int m_sampleRate = 0;
    int m_channels = 0;
    std::chrono::milliseconds m_bufferLength {};
    // Every play and stop counts up, so a waiting synchronous play sees that its sound was cut off.
    std::uint64_t m_generation = 0;
    std::chrono::steady_clock::time_point m_startedAt;
    std::chrono::milliseconds m_length {};
    QTimer m_idleClose;
};
