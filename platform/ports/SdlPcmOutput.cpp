#include "SdlPcmOutput.h"

#include <SDL.h>

SdlPcmOutput::~SdlPcmOutput()
{
    close();
    if (m_audioStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlPcmOutput::open()
{
    if (m_device)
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
    return m_device != 0;
}

void SdlPcmOutput::close()
{
    if (!m_device)
        return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

void SdlPcmOutput::queue(const std::int16_t *samples, std::size_t bytes)
{
    if (!m_device)
        return;
    SDL_QueueAudio(m_device, samples, static_cast<Uint32>(bytes));
}

std::size_t SdlPcmOutput::queuedBytes()
{
    return m_device ? SDL_GetQueuedAudioSize(m_device) : 0;
}

void SdlPcmOutput::clear()
{
    if (m_device)
        SDL_ClearQueuedAudio(m_device);
}

void SdlPcmOutput::setPaused(bool paused)
{
    if (m_device)
        SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}
