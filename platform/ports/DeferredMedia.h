#pragma once

#include "CdAudio.h"
#include "SoundOut.h"

#include <QString>

#include <memory>

// The real sound and CD adapters, made from the media module at their first use. The module stays loaded for the
// rest of the run once loaded: the adapters, their timers and the calls they queued all run its code. When it
// cannot be loaded (a damaged installation) she stays silent and the CD device cannot be opened; the reason is
// printed once.
class DeferredSoundOut final : public SoundOut {
public:
    bool play(const QString &path, Playback mode, MissingFile missing = MissingFile::PlayDefault) override;
    void stop() override;

private:
    SoundOut *real();

    bool m_tried = false;
    std::unique_ptr<SoundOut> m_real;
};

class DeferredCdAudio final : public CdAudio {
public:
    explicit DeferredCdAudio(QString device);

    void setDeviceType(const QString &type) override;
    QString execute(CdCommand command) override;
    CdMode mode() override;
    int start() override;
    int position() override;
    void setTo(int position) override;

private:
    CdAudio *real();

    QString m_device;
    QString m_deviceType;
    int m_to = 0;
    bool m_tried = false;
    std::unique_ptr<CdAudio> m_real;
};
