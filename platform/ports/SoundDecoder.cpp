#include "SoundDecoder.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Longer sounds are cut, so a huge or damaged file cannot exhaust memory.
constexpr std::int64_t maximumSeconds = 600;

struct SndfileCloser {
    void operator()(SNDFILE *file) const { sf_close(file); }
};

} // namespace

std::chrono::milliseconds PcmSound::length() const
{
    if (sampleRate <= 0 || channels <= 0)
        return {};
    const auto frames = static_cast<std::int64_t>(samples.size()) / channels;
    return std::chrono::milliseconds(frames * 1000 / sampleRate);
}

std::optional<PcmSound> decodeSoundFile(const QString &path)
{
    SF_INFO info {};
    const std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(QFile::encodeName(path).constData(), SFM_READ, &info));
    if (!file || info.channels < 1 || info.channels > 2 || info.samplerate < 1000 || info.samplerate > 192000)
        return std::nullopt;

    PcmSound sound;
    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    // Read in chunks rather than trusting the frame count of the header, which a damaged file may overstate.
    const std::int64_t maximumFrames = maximumSeconds * info.samplerate;
    constexpr sf_count_t chunkFrames = 4096;
    std::int64_t frames = 0;
    while (frames < maximumFrames) {
        sound.samples.resize(static_cast<std::size_t>((frames + chunkFrames) * info.channels));
        const sf_count_t read = sf_readf_short(file.get(), sound.samples.data() + frames * info.channels, chunkFrames);
        if (read <= 0)
            break;
        frames += read;
    }
    frames = std::min(frames, maximumFrames);
    sound.samples.resize(static_cast<std::size_t>(frames * info.channels));
    if (sound.samples.empty())
        return std::nullopt;
    return sound;
}

PcmSound defaultSound(int sampleRate, int channels)
{
    // A quarter-second 880 Hz ding that dies away.
    const int frames = sampleRate / 4;
    constexpr double pitch = 880.0;
    PcmSound sound;
    sound.sampleRate = sampleRate;
    sound.channels = channels;
    sound.samples.reserve(static_cast<std::size_t>(frames * channels));
    for (int frame = 0; frame < frames; ++frame) {
        const double seconds = static_cast<double>(frame) / sampleRate;
        const double value = std::sin(2.0 * std::numbers::pi * pitch * seconds) * std::exp(-seconds * 12.0) * 12000.0;
        sound.samples.insert(sound.samples.end(), static_cast<std::size_t>(channels), static_cast<std::int16_t>(value));
    }
    return sound;
}
