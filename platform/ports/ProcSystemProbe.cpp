#include "ProcSystemProbe.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <array>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray readProcFile(const char *path)
{
    // /proc files report a size of 0, so read until the end rather than by size. Plain system calls: the idle
    // animation asks twice a second.
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    QByteArray bytes;
    std::array<char, 16384> buffer;
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        if (count <= 0)
            break;
        bytes.append(buffer.data(), count);
    }
    ::close(descriptor);
    return bytes;
}

} // namespace

int ProcSystemProbe::freeResources(Resource which)
{
    switch (which) {
    case Resource::System:
        return freeMemoryPercent(parseMeminfo(readProcFile("/proc/meminfo")));
    case Resource::Gdi:
        return freeSwapPercent(parseMeminfo(readProcFile("/proc/meminfo")));
    case Resource::User:
        if (const std::optional<CpuTimes> times = parseCpuTimes(readProcFile("/proc/stat")))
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
