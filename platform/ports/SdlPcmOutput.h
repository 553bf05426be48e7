#pragma once

#include "PcmOutput.h"

#include <chrono>

// CD audio through an SDL audio device of its own, so her voices, which go through SoundOut, play over the music
// instead of cutting it off. SDL's silent dummy driver offers a single device, which her voices may hold: then the
// music keeps its timing silently, as the voices do there.
class SdlPcmOutput final : public PcmOutput {
public:
    SdlPcmOutput() = default;
    ~SdlPcmOutput() override;
    SdlPcmOutput(const SdlPcmOutput &) = delete;
    SdlPcmOutput &operator=(const SdlPcmOutput &) = delete;

    bool open() override;
    void close() override;
    void queue(const std::int16_t *samples, std::size_t bytes) override;
    std::size_t queuedBytes() override;
    void clear() override;
    void setPaused(bool paused) override;

private:
    void consumeSilently();

    bool m_audioStarted = false;
    std::uint32_t m_device = 0;
    bool m_silent = false;
    bool m_paused = false;
    std::size_t m_silentQueued = 0;
    std::chrono::steady_clock::time_point m_consumedUntil;
};
