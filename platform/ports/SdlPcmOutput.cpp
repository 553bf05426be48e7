/*
 * Feeds 16-bit PCM to an SDL device or, where the dummy driver has no device to give, counts the
 * queued bytes and lets the clock eat them. open() chooses between the two modes, and the other
 * methods follow m_device and m_silent, so a caller sees the queue drain in both. SDL opens a
 * device paused, so nothing sounds until setPaused(false).
 */
#include "SdlPcmOutput.h"

#include <SDL.h>

#include <cstring>

namespace {
constexpr std::size_t bytesPerSecond = PcmOutput::sampleRate * PcmOutput::channels * sizeof(std::int16_t);
}

SdlPcmOutput::~SdlPcmOutput()
{
    close();
    if (m_audioStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlPcmOutput::open()
{
    if (m_device || m_silent)
        return true;
    if (!m_audioStarted) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tavisu");
        m_audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!m_audioStarted)
            return false;
    }
    SDL_AudioSpec wanted {};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = channels;
    wanted.samples = 2048;
    SDL_AudioSpec obtained {};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_device)
        return true;
    // A refusal counts as success only under the dummy driver. With a real driver open() returns
    // false, and a later call tries the device again.
    const char *driver = SDL_GetCurrentAudioDriver();
    m_silent = driver && std::strcmp(driver, "dummy") == 0;
    m_silentQueued = 0;
    m_consumedUntil = std::chrono::steady_clock::now();
    return m_silent;
}

void SdlPcmOutput::close()
{
    m_silent = false;
    if (!m_device)
        return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

void SdlPcmOutput::queue(const std::int16_t *samples, std::size_t bytes)
{
    if (m_silent) {
        // Past time is settled first, or the new bytes would be charged for time before they were
        // queued.
        consumeSilently();
        m_silentQueued += bytes;
    } else if (m_device) {
        SDL_QueueAudio(m_device, samples, static_cast<Uint32>(bytes));
    }
}

std::size_t SdlPcmOutput::queuedBytes()
{
    if (m_silent) {
        consumeSilently();
        return m_silentQueued;
    }
    return m_device ? SDL_GetQueuedAudioSize(m_device) : 0;
}

void SdlPcmOutput::clear()
{
    m_silentQueued = 0;
    if (m_device)
        SDL_ClearQueuedAudio(m_device);
}

void SdlPcmOutput::setPaused(bool paused)
{
    // Time up to now belongs to the old pause state, so it is settled before the flag changes.
    consumeSilently();
    m_paused = paused;
    if (m_device)
        SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

void SdlPcmOutput::consumeSilently()
{
    const auto now = std::chrono::steady_clock::now();
    if (m_silent && !m_paused) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - m_consumedUntil).count();
        const auto played = static_cast<std::size_t>(elapsed) * bytesPerSecond / 1000000;
        m_silentQueued = played >= m_silentQueued ? 0 : m_silentQueued - played;
    }
    // Moves on during a pause too, so paused time is not counted as played after resuming.
    m_consumedUntil = now;
}
