#include "MediaModule.h"

#include "CddaPlayer.h"
#include "SdlPcmOutput.h"
#include "SdlSoundOut.h"

extern "C" {

__attribute__((visibility("default"))) SoundOut *tavisu_media_sound_out()
{
    return new SdlSoundOut();
}

__attribute__((visibility("default"))) CdAudio *tavisu_media_cd_audio(const QString &device)
{
    return new CddaPlayer(device, std::make_unique<SdlPcmOutput>());
}
}
