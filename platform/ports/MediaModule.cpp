#include "MediaModule.h"

#include "CddaPlayer.h"
#include "SdlPcmOutput.h"
#include "SdlSoundOut.h"

#include <alsa/asoundlib.h>

namespace {

void ignoreAlsaMessage(const char *, int, const char *, int, const char *, ...) { }

// On a machine without a sound card the ALSA library prints its search for one to the terminal while the sound
// system falls back to silence; the adapters report what matters themselves.
void silenceAlsa()
{
    snd_lib_error_set_handler(ignoreAlsaMessage);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) SoundOut *tavisu_media_sound_out()
{
    silenceAlsa();
    return new SdlSoundOut;
}

__attribute__((visibility("default"))) CdAudio *tavisu_media_cd_audio(const QString &device)
{
    silenceAlsa();
    return new CddaPlayer(device, std::make_unique<SdlPcmOutput>());
}
}
