#include "DeferredMedia.h"

#include "FileLookup.h"
#include "MediaModule.h"

#include <cstdio>
#include <utility>

namespace {

// Each adapter loads the module through a handle of its own; the system unloads it when the last one lets go.
// A module that cannot be loaded is reported once for the whole run.
QFunctionPointer resolveInMediaModule(QLibrary &module, const char *entry)
{
    if (!module.isLoaded()) {
        module.setFileName(findShippedFile(QLatin1StringView(MediaModule::fileName)));
        if (!module.load()) {
            static bool reported = false;
            if (!std::exchange(reported, true))
                std::fprintf(stderr, "tavisu: no sound or CD: %s\n", qPrintable(module.errorString()));
            return nullptr;
        }
    }
    return module.resolve(entry);
}

} // namespace

DeferredSoundOut::DeferredSoundOut()
{
    m_release.setSingleShot(true);
    m_release.callOnTimeout([this] { release(); });
}

DeferredSoundOut::~DeferredSoundOut()
{
    release();
}

bool DeferredSoundOut::play(const QString &path, Playback mode, MissingFile missing)
{
    m_release.stop();
    SoundOut *sound = real();
    return sound && sound->play(findProgramFile(path), mode, missing);
}

void DeferredSoundOut::stop()
{
    if (m_real)
        m_real->stop();
}

SoundOut *DeferredSoundOut::real()
{
    if (!m_real && !m_failed) {
        auto *make = reinterpret_cast<MediaModule::SoundOutFactory *>(
            resolveInMediaModule(m_module, MediaModule::soundOutEntry));
        m_failed = !make;
        if (make)
            m_real.reset(make([this] { m_release.start(0); }));
    }
    return m_real.get();
}

// The adapter's code lives in the module: it goes first.
void DeferredSoundOut::release()
{
    if (!m_real)
        return;
    m_real.reset();
    m_module.unload();
}

DeferredCdAudio::DeferredCdAudio(QString device)
    : m_device(std::move(device))
{
}

// Until the first command the device has opened nothing: it is not open, at the start of nothing, and the type
// and the seek target wait for it.
void DeferredCdAudio::setDeviceType(const QString &type)
{
    m_deviceType = type;
    if (m_real)
        m_real->setDeviceType(type);
}

QString DeferredCdAudio::execute(CdCommand command)
{
    if (CdAudio *cd = real())
        return cd->execute(command);
    return cdCannotOpen.toString();
}

CdMode DeferredCdAudio::mode()
{
    return m_real ? m_real->mode() : CdMode::NotOpen;
}

int DeferredCdAudio::start()
{
    return m_real ? m_real->start() : 0;
}

int DeferredCdAudio::position()
{
    return m_real ? m_real->position() : 0;
}

void DeferredCdAudio::setTo(int position)
{
    m_to = position;
    if (m_real)
        m_real->setTo(position);
}

CdAudio *DeferredCdAudio::real()
{
    if (!m_tried) {
        m_tried = true;
        if (auto *make = reinterpret_cast<MediaModule::CdAudioFactory *>(
                resolveInMediaModule(m_module, MediaModule::cdAudioEntry))) {
            m_real.reset(make(m_device));
            m_real->setDeviceType(m_deviceType);
            m_real->setTo(m_to);
        }
    }
    return m_real.get();
}
