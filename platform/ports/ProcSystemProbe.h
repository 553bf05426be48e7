#pragma once

#include "PointerMotionWatch.h"
#include "ProcStats.h"
#include "SystemProbe.h"

#include <QByteArray>

#include <chrono>
#include <memory>

// One /proc file kept open: each read asks the kernel for its content anew with a single system call, into a
// buffer that is kept as well.
class ProcFile {
public:
    explicit ProcFile(const char *path);
    ~ProcFile();
    ProcFile(const ProcFile &) = delete;
    ProcFile &operator=(const ProcFile &) = delete;

    // The whole file as it is now, valid until the next read; empty when it cannot be read.
    QByteArrayView read();

private:
    const char *m_path;
    int m_descriptor = -1;
    QByteArray m_content;
};

// Free resources from /proc, the display from the primary screen, the pointer from the X server.
class ProcSystemProbe final : public SystemProbe {
public:
    int freeResources(Resource which) override;
    int displayColourBits() const override;
    QPoint cursorPosition() const override;
    bool watchPointer(std::function<void()> moved) override;
    QSize screenSize() const override;

private:
    using Clock = std::chrono::steady_clock;

    // The memory figures and the idle share are asked for together, twice a second; /proc is read for them at
    // most once per interval.
    const MemoryInfo &memory(Clock::time_point now);
    int idleCpu(Clock::time_point now);

    ProcFile m_meminfo { "/proc/meminfo" };
    ProcFile m_stat { "/proc/stat" };
    MemoryInfo m_memory;
    Clock::time_point m_memoryReadAt {};
    IdleCpuMeter m_idleCpu;
    int m_idleCpuPercent = 100;
    Clock::time_point m_idleCpuReadAt {};
    // Her doze detector asks for the pointer ten times a second; a still pointer is answered from here.
    mutable std::unique_ptr<PointerMotionWatch> m_motion;
    mutable QPoint m_pointer;
};
