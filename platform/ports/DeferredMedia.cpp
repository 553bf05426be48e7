#include "DeferredMedia.h"

#include "FileLookup.h"
#include "MediaModule.h"

#include <QLibrary>

#include <cstdio>
#include <utility>

namespace {

// The module is loaded once and never unloaded. A module that cannot be loaded is reported once for the whole run.
QFunctionPointer mediaModuleEntry(const char *entry)
{
    static QLibrary module;
    if (!module.isLoaded()) {
        module.setFileName(findShippedFile(QLatin1StringView(MediaModule::fileName)));
        module.setLoadHints(QLibrary::PreventUnloadHint);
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

bool DeferredSoundOut::play(const QString &path, Playback mode, MissingFile missing)
{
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
    if (!std::exchange(m_tried, true)) {
        if (auto *make = reinterpret_cast<MediaModule::SoundOutFactory *>(mediaModuleEntry(MediaModule::soundOutEntry)))
            m_real.reset(make());
    }
    return m_real.get();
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
    if (!std::exchange(m_tried, true)) {
        if (auto *make = reinterpret_cast<MediaModule::CdAudioFactory *>(mediaModuleEntry(MediaModule::cdAudioEntry))) {
            m_real.reset(make(m_device));
            m_real->setDeviceType(m_deviceType);
            m_real->setTo(m_to);
        }
    }
    return m_real.get();
}
