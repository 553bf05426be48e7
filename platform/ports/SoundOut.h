#pragma once

#include <QString>

enum class Playback { Sync, Async };
enum class MissingFile { PlayDefault, Silent };

// WAV output. A synchronous play returns when the sound has ended and keeps painting and timers running
// meanwhile; an asynchronous play returns at once. Any new play stops the sound that is playing.
class SoundOut {
public:
    virtual ~SoundOut() = default;
    // Returns true when the file (or the default sound, for a missing file) started playing.
    virtual bool play(const QString &path, Playback mode, MissingFile missing = MissingFile::PlayDefault) = 0;
    virtual void stop() = 0;
};
