#pragma once

#include <QString>
#include <QStringView>

// The commands of the multimedia control that drives the CD audio device.
enum class CdCommand { Open, Close, Play, Pause, Stop, Prev, Next, Seek, Eject };

// The device's answer when it cannot be opened.
inline constexpr QStringView cdCannotOpen = u"CD オーディオ デバイスを開けません。";

// NoMedium: the device is open but holds no audio disc (none set, or ejected).
enum class CdMode { NotOpen, NoMedium, Stopped, Playing, Paused };

// The CD audio device. Positions are milliseconds from the beginning of the disc.
class CdAudio {
public:
    virtual ~CdAudio() = default;
    // "CDAudio" is the only type this device answers to.
    virtual void setDeviceType(const QString &type) = 0;
    // Runs one command: empty when it worked, otherwise the device's error message. Play runs to the end of the
    // disc; Prev goes to the start of the current track, or of the previous one when near the current one's
    // start; Seek goes to the target set with setTo and stops playing.
    virtual QString execute(CdCommand command) = 0;
    virtual CdMode mode() = 0;
    // Where the first audio track begins.
    virtual int start() = 0;
    virtual int position() = 0;
    virtual void setTo(int position) = 0;
};
