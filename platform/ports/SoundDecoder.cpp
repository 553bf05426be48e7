/*
 * Turns a WAV file into native 16-bit samples, or makes a short tone in a requested format. The
 * decoder maps the file, lets SDL parse and decompress it, then runs the result through an audio
 * stream that changes the sample format alone. Rate and channel count stay those of the file, so
 * playback must open its device to match.
 */
#include "SoundDecoder.h"

#include <QFile>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Longer sounds are cut, so a huge or damaged file cannot exhaust memory.
constexpr std::int64_t maximumSeconds = 600;
// Ten minutes of 48 kHz 16-bit stereo and the headers; only this much of a larger file is decoded.
constexpr qint64 maximumFileBytes = 120 << 20;

struct WavBufferFree {
    void operator()(Uint8 *buffer) const { SDL_FreeWAV(buffer); }
};

struct AudioStreamFree {
    void operator()(SDL_AudioStream *stream) const { SDL_FreeAudioStream(stream); }
};

} // namespace

std::chrono::milliseconds PcmSound::length() const
{
    if (sampleRate <= 0 || channels <= 0)
        return {};
    // Samples are counted across channels: 44100 samples in stereo are 22050 frames, which at
    // 22050 Hz last 1000 ms.
    const auto frames = static_cast<std::int64_t>(samples.size()) / channels;
    return std::chrono::milliseconds(frames * 1000 / sampleRate);
}

std::optional<PcmSound> decodeSoundFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = std::min(file.size(), maximumFileBytes);
    const uchar *bytes = size > 0 ? file.map(0, size) : nullptr;
    if (!bytes)
        return std::nullopt;

    // SDL's WAV reader takes PCM, MS-ADPCM, IMA-ADPCM, A-law and µ-law; a cut-off data chunk gives its whole frames.
    SDL_AudioSpec wave {};
    Uint8 *decoded = nullptr;
    Uint32 decodedBytes = 0;
    // The 1 makes SDL close the memory reader itself. The decoded data is a separate buffer, which
    // the WavBufferFree pointer below releases on every return.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes, static_cast<int>(size)), 1, &wave, &decoded, &decodedBytes))
        return std::nullopt;
    const std::unique_ptr<Uint8, WavBufferFree> wav(decoded);
    if (wave.channels < 1 || wave.channels > 2 || wave.freq < 1000 || wave.freq > 192000)
        return std::nullopt;

    const std::unique_ptr<SDL_AudioStream, AudioStreamFree> stream(
        SDL_NewAudioStream(wave.format, wave.channels, wave.freq, AUDIO_S16SYS, wave.channels, wave.freq));
    // The flush tells the stream that no more input follows, so samples it still holds back become
    // available.
    if (!stream || SDL_AudioStreamPut(stream.get(), decoded, static_cast<int>(decodedBytes)) != 0
        || SDL_AudioStreamFlush(stream.get()) != 0)
        return std::nullopt;
    // At 48 kHz stereo this is 600 * 48000 * 2 = 57,600,000 samples, or 115.2 MB.
    const std::int64_t maximumSamples = maximumSeconds * wave.freq * wave.channels;
    const auto available = static_cast<std::int64_t>(SDL_AudioStreamAvailable(stream.get())) / 2;
    PcmSound sound;
    sound.sampleRate = wave.freq;
    sound.channels = wave.channels;
    sound.samples.resize(static_cast<std::size_t>(std::min(available, maximumSamples)));
    const int read = SDL_AudioStreamGet(stream.get(), sound.samples.data(), static_cast<int>(sound.samples.size() * 2));
    // A failed read returns -1 and counts as nothing. The division and multiplication drop a
    // partial frame: 10 bytes in stereo are 5 samples, of which 4 stay.
    sound.samples.resize(static_cast<std::size_t>(std::max(read, 0) / 2 / wave.channels * wave.channels));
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
        // The peak stays below 12000 of 32767, and after the quarter second the decay has brought
        // it to about 5 percent, so the end does not click.
        const double value = std::sin(2.0 * std::numbers::pi * pitch * seconds) * std::exp(-seconds * 12.0) * 12000.0;
        sound.samples.insert(sound.samples.end(), static_cast<std::size_t>(channels), static_cast<std::int16_t>(value));
    }
    return sound;
}
