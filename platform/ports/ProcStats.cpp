#include "ProcStats.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

namespace {

int percent(std::int64_t part, std::int64_t whole)
{
    if (whole <= 0)
        return 100;
    return static_cast<int>(std::clamp<std::int64_t>(part * 100 / whole, 0, 100));
}

// Calls `visit` with each line of `text` without copying them: the idle tick reads these files twice a second.
template<typename Visit> void forEachLine(QByteArrayView text, Visit visit)
{
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf('\n');
        visit(end < 0 ? text : text.first(end));
        if (end < 0)
            return;
        text = text.sliced(end + 1);
    }
}

} // namespace

MemoryInfo parseMeminfo(QByteArrayView text)
{
    MemoryInfo memory;
    std::optional<std::int64_t> available;
    std::int64_t memFree = 0;
    std::int64_t buffers = 0;
    std::int64_t cached = 0;
    forEachLine(text, [&](QByteArrayView line) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            return;
        const QByteArrayView key = line.first(colon);
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        const qsizetype unit = value.indexOf(' ');
        bool ok = false;
        const std::int64_t kilobytes = (unit < 0 ? value : value.first(unit)).toLongLong(&ok);
        if (!ok)
            return;
        if (key == "MemTotal")
            memory.memTotal = kilobytes;
        else if (key == "MemAvailable")
            available = kilobytes;
        else if (key == "MemFree")
            memFree = kilobytes;
        else if (key == "Buffers")
            buffers = kilobytes;
        else if (key == "Cached")
            cached = kilobytes;
        else if (key == "SwapTotal")
            memory.swapTotal = kilobytes;
        else if (key == "SwapFree")
            memory.swapFree = kilobytes;
    });
    memory.memAvailable = available.value_or(memFree + buffers + cached);
    return memory;
}

int freeMemoryPercent(const MemoryInfo &memory)
{
    return percent(memory.memAvailable, memory.memTotal);
}

int freeSwapPercent(const MemoryInfo &memory)
{
    if (memory.swapTotal <= 0)
        return freeMemoryPercent(memory);
    return percent(memory.swapFree, memory.swapTotal);
}

std::optional<CpuTimes> parseCpuTimes(QByteArrayView stat)
{
    std::optional<CpuTimes> found;
    bool seen = false;
    // Only the first "cpu" line is read; the lines of every processor and the long interrupt line are skipped.
    forEachLine(stat, [&](QByteArrayView line) {
        if (seen || !line.startsWith("cpu"))
            return;
        const QList<QByteArray> words = line.toByteArray().simplified().split(' ');
        if (words.value(0) != "cpu")
            return;
        seen = true;
        if (words.size() < 5)
            return;
        // user nice system idle iowait irq softirq steal; guest time is already part of user.
        constexpr qsizetype fieldCount = 8;
        CpuTimes times;
        for (qsizetype field = 0; field < fieldCount && field + 1 < words.size(); ++field) {
            bool ok = false;
            const std::uint64_t ticks = words.at(field + 1).toULongLong(&ok);
            if (!ok)
                return;
            times.total += ticks;
            if (field == 3 || field == 4)
                times.idle += ticks;
        }
        found = times;
    });
    return found;
}

int idlePercent(const CpuTimes &earlier, const CpuTimes &later)
{
    if (later.total <= earlier.total || later.idle < earlier.idle)
        return 100;
    return percent(static_cast<std::int64_t>(later.idle - earlier.idle),
                   static_cast<std::int64_t>(later.total - earlier.total));
}

IdleCpuMeter::IdleCpuMeter()
    : m_samples { Sample { TimePoint::min(), CpuTimes {} } }
{
}

int IdleCpuMeter::update(const CpuTimes &reading, TimePoint at)
{
    using namespace std::chrono_literals;
    // The newest sample at least a second old is the start of the window; older ones are no longer needed.
    while (m_samples.size() > 1 && m_samples[1].at <= at - 1s)
        m_samples.pop_front();
    const int idle = idlePercent(m_samples.front().times, reading);
    m_samples.push_back(Sample { at, reading });
    return idle;
}
