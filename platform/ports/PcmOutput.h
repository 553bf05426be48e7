#pragma once

#include <cstddef>
#include <cstdint>

// A stream of CD audio (44.1 kHz, 16-bit, stereo) to the sound system, fed ahead of the playing position.
class PcmOutput {
public:
    static constexpr int sampleRate = 44100;
    static constexpr int channels = 2;

    virtual ~PcmOutput() = default;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual void queue(const std::int16_t *samples, std::size_t bytes) = 0;
    // What was queued and has not been played yet.
    virtual std::size_t queuedBytes() = 0;
    virtual void clear() = 0;
    virtual void setPaused(bool paused) = 0;
};
