#pragma once

#include "PcmOutput.h"

// CD audio through an SDL audio device of its own, so her voices, which go through SoundOut, play over the music
// instead of cutting it off.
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
    bool m_audioStarted = false;
    std::uint32_t m_device = 0;
};
