#pragma once

#include <QByteArrayView>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

// Readings of /proc/meminfo in kB. A field the kernel does not give stays 0.
struct MemoryInfo {
    std::int64_t memTotal = 0;
    std::int64_t memAvailable = 0;
    std::int64_t swapTotal = 0;
    std::int64_t swapFree = 0;
};

// Kernels before 3.14 have no MemAvailable; then free memory plus buffers and cache stands in for it.
MemoryInfo parseMeminfo(QByteArrayView text);
// Available memory in percent, 0–100; 100 when nothing could be read, so an unreadable /proc warns of nothing.
int freeMemoryPercent(const MemoryInfo &memory);
// Free swap in percent, 0–100; the memory percentage on a machine without swap.
int freeSwapPercent(const MemoryInfo &memory);

// Clock ticks of all CPUs from the "cpu" line of /proc/stat; waiting for I/O counts as idle.
struct CpuTimes {
    std::uint64_t idle = 0;
    std::uint64_t total = 0;
};

std::optional<CpuTimes> parseCpuTimes(QByteArrayView stat);
// Idle share of the ticks between two readings in percent, 0–100; 100 when no tick passed.
int idlePercent(const CpuTimes &earlier, const CpuTimes &later);

// Idle CPU over the last second from readings taken whenever the program asks. Until a reading a second old
// exists, the answer is the average since boot, so the first question needs no waiting.
class IdleCpuMeter {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    IdleCpuMeter();
    int update(const CpuTimes &reading, TimePoint at);

private:
    struct Sample {
        TimePoint at;
        CpuTimes times;
    };
    std::deque<Sample> m_samples;
};
