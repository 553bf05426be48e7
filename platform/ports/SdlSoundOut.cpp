#include "SdlSoundOut.h"

#include "FileLookup.h"
#include "SoundDecoder.h"

#include <QEventLoop>

#include <SDL.h>

using namespace std::chrono_literals;

namespace {

// A synchronous play never outlasts its sound by more than this, even when the device stops consuming.
constexpr auto stuckDeviceMargin = 2s;
// SDL's audio thread wakes for every buffer while a device is open, so an idle device is closed. Opening it
// again at the next sound takes a few milliseconds.
constexpr auto idleBeforeClose = 1s;

// No changes allowed: SDL converts to whatever the hardware takes.
SDL_AudioDeviceID openWithCurrentDriver(const SDL_AudioSpec &wanted, SDL_AudioSpec &obtained)
{
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
}

} // namespace

SdlSoundOut::SdlSoundOut()
{
    m_idleClose.setSingleShot(true);
    m_idleClose.callOnTimeout([this] { closeWhenIdle(); });
}

SdlSoundOut::~SdlSoundOut()
{
    closeDevice();
    if (m_audioStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundOut::play(const QString &path, Playback mode, MissingFile missing)
{
    stop();
    std::optional<PcmSound> sound = decodeSoundFile(findFileIgnoringCase(path));
    if (!sound) {
        if (missing == MissingFile::Silent)
            return false;
        // Made in the format of the open device, if any, so it needs no reopening.
        sound = m_device ? defaultSound(m_sampleRate, m_channels) : defaultSound(22050, 1);
    }
    if (!start(*sound))
        return false;
    if (mode == Playback::Sync)
        waitUntilPlayed(m_generation);
    return true;
}

void SdlSoundOut::stop()
{
    ++m_generation;
    if (m_device)
        SDL_ClearQueuedAudio(m_device);
}

bool SdlSoundOut::start(const PcmSound &sound)
{
    if (!openDevice(sound.sampleRate, sound.channels))
        return false;
    const auto bytes = static_cast<Uint32>(sound.samples.size() * sizeof(std::int16_t));
    if (SDL_QueueAudio(m_device, sound.samples.data(), bytes) != 0)
        return false;
    SDL_PauseAudioDevice(m_device, 0);
    m_startedAt = std::chrono::steady_clock::now();
    m_length = sound.length();
    m_idleClose.start(m_length + idleBeforeClose);
    return true;
}

bool SdlSoundOut::openDevice(int sampleRate, int channels)
{
    if (m_device && m_sampleRate == sampleRate && m_channels == channels)
        return true;
    closeDevice();

    SDL_AudioSpec wanted {};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(channels);
    // About 25 to 45 ms a buffer: short enough for a prompt stop, long enough not to stutter.
    wanted.samples = sampleRate >= 32000 ? 1024 : 512;

    if (!m_audioStarted) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tavisu");
        m_audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    SDL_AudioSpec obtained {};
    if (m_audioStarted)
        m_device = openWithCurrentDriver(wanted, obtained);
    if (!m_device) {
        // No sound card or sound server: the dummy driver consumes the sound silently in real time.
        if (m_audioStarted)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        m_audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (m_audioStarted)
            m_device = openWithCurrentDriver(wanted, obtained);
    }
    if (!m_device)
        return false;
    m_sampleRate = sampleRate;
    m_channels = channels;
    m_bufferLength = std::chrono::milliseconds(obtained.samples * 1000 / obtained.freq);
    return true;
}

void SdlSoundOut::closeDevice()
{
    if (!m_device)
        return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

void SdlSoundOut::waitUntilPlayed(std::uint64_t generation)
{
    const auto deadline = m_startedAt + m_length + stuckDeviceMargin;
    std::optional<std::chrono::steady_clock::time_point> drainedAt;
    QEventLoop loop;
    QTimer poll;
    poll.callOnTimeout([&] {
        const auto now = std::chrono::steady_clock::now();
        if (generation != m_generation || !m_device || now >= deadline) {
            loop.quit();
            return;
        }
        // The queue runs empty when SDL takes the last buffer, which then still has to sound.
        if (!drainedAt && SDL_GetQueuedAudioSize(m_device) == 0)
            drainedAt = now;
        if (drainedAt && now - *drainedAt >= m_bufferLength)
            loop.quit();
    });
    poll.start(10ms);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void SdlSoundOut::closeWhenIdle()
{
    if (m_device && SDL_GetQueuedAudioSize(m_device) > 0) {
        m_idleClose.start(idleBeforeClose);
        return;
    }
    closeDevice();
}
