#include "platform/ports/ProcStats.h"

#include <gtest/gtest.h>

TEST(ProcStats, FreeMemoryAndSwapInPercent)
{
    const struct {
        const char *meminfo;
        int system;
        int gdi;
    } cases[] = {
        { "MemTotal:        8000000 kB\nMemFree:          100000 kB\nMemAvailable:    2000000 kB\n"
          "Buffers:          300000 kB\nCached:          1000000 kB\nSwapTotal:       1000000 kB\n"
          "SwapFree:         250000 kB\n",
          25, 25 },
        // No swap: the GDI figure follows memory.
        { "MemTotal: 1000 kB\nMemAvailable: 333 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n", 33, 33 },
        // Kernels before 3.14: free memory, buffers and cache stand in for MemAvailable.
        { "MemTotal: 10000 kB\nMemFree: 1000 kB\nBuffers: 500 kB\nCached: 1500 kB\nSwapTotal: 400 kB\n"
          "SwapFree: 400 kB\n",
          30, 100 },
        // Counters that disagree are clamped.
        { "MemTotal: 1000 kB\nMemAvailable: 2000 kB\nSwapTotal: 100 kB\nSwapFree: 150 kB\n", 100, 100 },
        { "MemTotal: 1000 kB\nMemAvailable: 0 kB\nSwapTotal: 100 kB\nSwapFree: 0 kB\n", 0, 0 },
        // Nothing readable warns of nothing.
        { "", 100, 100 },
        { "\x01\x02garbage:\nMemTotal: lots\n", 100, 100 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meminfo);
        const MemoryInfo memory = parseMeminfo(c.meminfo);
        EXPECT_EQ(freeMemoryPercent(memory), c.system);
        EXPECT_EQ(freeSwapPercent(memory), c.gdi);
    }
}

TEST(ProcStats, ReadsTheAllCpuLine)
{
    const struct {
        const char *stat;
        std::optional<std::uint64_t> idle;
        std::uint64_t total;
    } cases[] = {
        // Idle and I/O wait are idle; the guest columns are already counted in user time.
        { "cpu  100 20 80 700 50 10 30 10 40 5\ncpu0 1 2 3 4 5 6 7 8 0 0\nintr 12345\n", 750, 1000 },
        { "cpu  10 0 10 80\n", 80, 100 },
        { "cpu0 1 2 3 4 5 6 7 8 0 0\n", std::nullopt, 0 },
        { "cpu  1 x 3 4 5 6 7 8\n", std::nullopt, 0 },
        { "cpu  1 2\n", std::nullopt, 0 },
        { "", std::nullopt, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stat);
        const std::optional<CpuTimes> times = parseCpuTimes(c.stat);
        ASSERT_EQ(times.has_value(), c.idle.has_value());
        if (times) {
            EXPECT_EQ(times->idle, *c.idle);
            EXPECT_EQ(times->total, c.total);
        }
    }
}

TEST(ProcStats, IdlePercentBetweenTwoReadings)
{
    EXPECT_EQ(idlePercent({ 100, 1000 }, { 150, 1200 }), 25);
    EXPECT_EQ(idlePercent({ 100, 1000 }, { 300, 1200 }), 100);
    EXPECT_EQ(idlePercent({ 100, 1000 }, { 100, 1200 }), 0);
    EXPECT_EQ(idlePercent({ 100, 1000 }, { 100, 1000 }), 100); // no tick passed
}

TEST(ProcStats, IdleCpuCoversTheLastSecond)
{
    using namespace std::chrono_literals;
    const IdleCpuMeter::TimePoint start {};
    IdleCpuMeter meter;
    // The first answers are the average since boot.
    EXPECT_EQ(meter.update({ 900, 1000 }, start + 10s), 90);
    EXPECT_EQ(meter.update({ 900, 1100 }, start + 10500ms), 81);
    // From then on the window starts at the newest reading at least a second old.
    EXPECT_EQ(meter.update({ 1000, 1200 }, start + 11s), 50);
    EXPECT_EQ(meter.update({ 1000, 1300 }, start + 11500ms), 50);
    EXPECT_EQ(meter.update({ 1000, 1400 }, start + 12s), 0);
    // A late question still looks back only to the newest reading a second old.
    EXPECT_EQ(meter.update({ 1320, 1800 }, start + 20s), 80);
}
