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
    const Clock::time_point now = Clock::now();
    switch (which) {
    case Resource::System:
        return freeMemoryPercent(memory(now));
    case Resource::Gdi:
        return freeSwapPercent(memory(now));
    case Resource::User:
        return idleCpu(now);
    }
    return 100;
}

const MemoryInfo &ProcSystemProbe::memory(Clock::time_point now)
{
    using namespace std::chrono_literals;
    if (m_memoryReadAt == Clock::time_point {} || now - m_memoryReadAt >= 250ms) {
        m_memory = parseMeminfo(readProcFile("/proc/meminfo"));
        m_memoryReadAt = now;
    }
    return m_memory;
}

// Producing /proc/stat takes the kernel long on machines with many processors, and the share is over the last
// second anyway: it is read once a second.
int ProcSystemProbe::idleCpu(Clock::time_point now)
{
    using namespace std::chrono_literals;
    if (m_idleCpuReadAt == Clock::time_point {} || now - m_idleCpuReadAt >= 1s) {
        if (const std::optional<CpuTimes> times = parseCpuTimes(readProcFile("/proc/stat")))
            m_idleCpuPercent = m_idleCpu.update(*times, now);
        else
            m_idleCpuPercent = 100;
        m_idleCpuReadAt = now;
    }
    return m_idleCpuPercent;
}

int ProcSystemProbe::displayColourBits() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}

QPoint ProcSystemProbe::cursorPosition() const
{
    // Made at the first question, when the connection to the display exists.
    if (!m_motion)
        m_motion = std::make_unique<PointerMotionWatch>();
    if (m_motion->mayHaveMoved())
        m_pointer = QCursor::pos();
    return m_pointer;
}

QSize ProcSystemProbe::screenSize() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}
