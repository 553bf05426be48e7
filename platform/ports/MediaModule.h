#pragma once

#include "CdAudio.h"
#include "SoundOut.h"

#include <QString>

// The sound and CD adapters live in a module of their own beside the executable, so that the audio libraries
// and everything they pull in are loaded when she first speaks, not before her first frame. These are its entry
// points; each returns a new adapter the caller owns.
namespace MediaModule {

inline constexpr char fileName[] = "libtavisumedia.so";
inline constexpr char soundOutEntry[] = "tavisu_media_sound_out";
inline constexpr char cdAudioEntry[] = "tavisu_media_cd_audio";

using SoundOutFactory = SoundOut *();
// `device` is a drive or a CUE/BIN image; empty for the system's default drive.
using CdAudioFactory = CdAudio *(const QString &device);

} // namespace MediaModule
