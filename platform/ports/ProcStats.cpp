#include "ProcStats.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

int percent(std::int64_t part, std::int64_t whole)
{
    if (whole <= 0)
        return 100;
    return static_cast<int>(std::clamp<std::int64_t>(part * 100 / whole, 0, 100));
}

// Calls `visit` with each line of `text` without copying them, until it answers false: the idle tick reads these
// files twice a second.
template<typename Visit> void forEachLine(QByteArrayView text, Visit visit)
{
    while (!text.isEmpty()) {
        const auto *newline
            = static_cast<const char *>(std::memchr(text.data(), '\n', static_cast<size_t>(text.size())));
        const qsizetype end = newline ? newline - text.data() : -1;
        if (!visit(end < 0 ? text : text.first(end)) || end < 0)
            return;
        text = text.sliced(end + 1);
    }
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// The clock ticks after "cpu": user nice system idle iowait irq softirq steal, of which at least the first four;
// guest time is already part of user.
std::optional<CpuTimes> parseCpuFields(QByteArrayView fields)
{
    constexpr int fieldCount = 8;
    CpuTimes times;
    const char *next = fields.begin();
    int field = 0;
    for (; field < fieldCount; ++field) {
        while (next != fields.end() && isBlank(*next))
            ++next;
        if (next == fields.end())
            break;
        std::uint64_t ticks = 0;
        const auto [end, error] = std::from_chars(next, fields.end(), ticks);
        if (error != std::errc {} || (end != fields.end() && !isBlank(*end)))
            return std::nullopt;
        next = end;
        times.total += ticks;
        if (field == 3 || field == 4)
            times.idle += ticks;
    }
    if (field < 4)
        return std::nullopt;
    return times;
}

} // namespace

MemoryInfo parseMeminfo(QByteArrayView text)
{
    MemoryInfo memory;
    std::int64_t available = -1;
    std::int64_t memFree = 0;
    std::int64_t buffers = 0;
    std::int64_t cached = 0;
    // Plain string views: their searches and comparisons are inlined, and this runs on every idle tick.
    const std::array<std::pair<std::string_view, std::int64_t *>, 7> wanted { {
        { "MemTotal", &memory.memTotal },
        { "MemAvailable", &available },
        { "MemFree", &memFree },
        { "Buffers", &buffers },
        { "Cached", &cached },
        { "SwapTotal", &memory.swapTotal },
        { "SwapFree", &memory.swapFree },
    } };
    unsigned seen = 0;
    constexpr unsigned all = (1u << wanted.size()) - 1;
    forEachLine(text, [&](QByteArrayView bytes) {
        const std::string_view line(bytes.data(), static_cast<size_t>(bytes.size()));
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return true;
        const std::string_view key = line.substr(0, colon);
        const auto field = std::find_if(wanted.begin(), wanted.end(), [&](const auto &w) { return w.first == key; });
        if (field == wanted.end())
            return true;
        // The value is a number of kilobytes after blanks, followed by its unit; only the lines wanted are parsed.
        const char *begin = line.data() + colon + 1;
        const char *end = line.data() + line.size();
        while (begin != end && isBlank(*begin))
            ++begin;
        std::int64_t kilobytes = 0;
        const auto [last, error] = std::from_chars(begin, end, kilobytes);
        if (error == std::errc {} && (last == end || isBlank(*last)))
            *field->second = kilobytes;
        // Once every wanted line has come, the rest of the file is not needed.
        seen |= 1u << (field - wanted.begin());
        return seen != all;
    });
    memory.memAvailable = available >= 0 ? available : memFree + buffers + cached;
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
    // Only the first "cpu" line is read; the lines of every processor and the long interrupt line are skipped.
    forEachLine(stat, [&](QByteArrayView line) {
        if (!line.startsWith("cpu") || (line.size() > 3 && !isBlank(line.at(3))))
            return true;
        found = parseCpuFields(line.sliced(3));
        return false;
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
