#include "ProcSystemProbe.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <fcntl.h>
#include <unistd.h>
#include <utility>

ProcFile::ProcFile(const char *path)
    : m_path(path)
{
}

ProcFile::~ProcFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

QByteArrayView ProcFile::read()
{
    // Opened at the first read, and again after a failure.
    if (m_descriptor < 0)
        m_descriptor = ::open(m_path, O_RDONLY | O_CLOEXEC);
    if (m_descriptor < 0)
        return {};
    // /proc files report a size of 0: read from the start until a read comes back short. Plain system calls into
    // the kept buffer, which grows only for a file longer than any before: the idle animation asks twice a second.
    constexpr qsizetype chunk = 16384;
    qsizetype size = 0;
    for (;;) {
        if (m_content.size() < size + chunk)
            m_content.resize(size + chunk);
        const ssize_t count
            = ::pread(m_descriptor, m_content.data() + size, static_cast<size_t>(m_content.size() - size), size);
        if (count < 0) {
            ::close(m_descriptor);
            m_descriptor = -1;
            return {};
        }
        size += count;
        if (size < m_content.size())
            return QByteArrayView(m_content.constData(), size);
    }
}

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
        m_memory = parseMeminfo(m_meminfo.read());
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
        if (const std::optional<CpuTimes> times = parseCpuTimes(m_stat.read()))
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

bool ProcSystemProbe::watchPointer(std::function<void()> moved)
{
    return m_motion && m_motion->callOnMotion(std::move(moved));
}

QSize ProcSystemProbe::screenSize() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}
