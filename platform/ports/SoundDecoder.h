#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// A sound as 16-bit samples, channels interleaved.
struct PcmSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::chrono::milliseconds length() const;
};

// Decodes a WAV file (PCM, MS-ADPCM, IMA-ADPCM, A-law, µ-law) in mono or stereo. Nothing for a file that is
// missing, damaged or empty.
std::optional<PcmSound> decodeSoundFile(const QString &path);

// The short beep that stands in for a file that cannot be played, made in the format asked for so an open device
// can play it as it is.
PcmSound defaultSound(int sampleRate, int channels);
