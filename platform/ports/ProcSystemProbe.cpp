#include "ProcSystemProbe.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace {

QByteArray readProcFile(const QString &path)
{
    // /proc files report a size of 0, so read until the end rather than by size.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

int ProcSystemProbe::freeResources(Resource which)
{
    switch (which) {
    case Resource::System:
        return freeMemoryPercent(parseMeminfo(readProcFile(QStringLiteral("/proc/meminfo"))));
    case Resource::Gdi:
        return freeSwapPercent(parseMeminfo(readProcFile(QStringLiteral("/proc/meminfo"))));
    case Resource::User:
        if (const std::optional<CpuTimes> times = parseCpuTimes(readProcFile(QStringLiteral("/proc/stat"))))
            return m_idleCpu.update(*times, std::chrono::steady_clock::now());
        return 100;
    }
    return 100;
}

int ProcSystemProbe::displayColourBits() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}

QPoint ProcSystemProbe::cursorPosition() const
{
    return QCursor::pos();
}

QSize ProcSystemProbe::screenSize() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}
