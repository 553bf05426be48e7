#pragma once

#include "CdAudio.h"
#include "SoundOut.h"

#include <QLibrary>
#include <QString>
#include <QTimer>

#include <memory>

// The real sound and CD adapters, made from the media module at their first use. When the module cannot be
// loaded (a damaged installation) she stays silent and the CD device cannot be opened; the reason is printed once.
// Once the sound adapter has closed its device after a quiet spell it is let go, and the module with it unless
// the CD adapter holds it: between her words the audio libraries take no memory. The next sound loads them again.
class DeferredSoundOut final : public SoundOut {
public:
    DeferredSoundOut();
    ~DeferredSoundOut() override;
    DeferredSoundOut(const DeferredSoundOut &) = delete;
    DeferredSoundOut &operator=(const DeferredSoundOut &) = delete;

    bool play(const QString &path, Playback mode, MissingFile missing = MissingFile::PlayDefault) override;
    void stop() override;

private:
    SoundOut *real();
    void release();

    bool m_failed = false;
    QLibrary m_module;
    std::unique_ptr<SoundOut> m_real;
    // The adapter says it went idle from inside its own timer: it is destroyed once that has returned.
    QTimer m_release;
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

    QLibrary m_module;
    QString m_device;
    QString m_deviceType;
    int m_to = 0;
    bool m_tried = false;
    std::unique_ptr<CdAudio> m_real;
};
