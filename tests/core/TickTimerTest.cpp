#include "core/TickTimer.h"
#include "tests/core/FakeTickTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A timer on time that moves only when the test says, whose handler is given by the test and whose ticks are
// counted.
struct TickTimerTest : ::testing::Test {
    static constexpr int interval = 200;
    FakeTickTime time;
    TickTimer timer { interval, time };
    int ticks = 0;
    std::function<void()> onTick = [] {};

    TickTimerTest()
    {
        QObject::connect(&timer, &TickTimer::timeout, [this] {
            ++ticks;
            onTick();
        });
    }
};

TEST_F(TickTimerTest, TicksOnEveryIntervalUntilTold)
{
    timer.start();
    time.advance(3 * interval - 1);
    EXPECT_EQ(ticks, 2);
    time.advance(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), interval);
    timer.stop();
    time.advance(10 * interval);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TickTimerTest, ASleepEndsOnTheTickOfTheGrid)
{
    onTick = [this] {
        if (ticks == 1)
            timer.sleep(5);
    };
    timer.start();
    time.advance(interval + 30);
    EXPECT_EQ(ticks, 1);
    // The first tick came at 200 ms; the sixth of the grid, at 1200 ms, runs next.
    EXPECT_EQ(timer.remainingTime(), 6 * interval - (interval + 30));
    time.advance(6 * interval - (interval + 30) - 1);
    EXPECT_EQ(ticks, 1);
    time.advance(1);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TickTimerTest, TicksUntilAMomentRoundUpToTheTickAfterIt)
{
    timer.start();
    EXPECT_EQ(timer.ticksUntil(0), 1);
    EXPECT_EQ(timer.ticksUntil(interval), 2); // the tick at exactly that moment could come a little before it
    EXPECT_EQ(timer.ticksUntil(5 * interval + interval / 2), 6);
}

TEST_F(TickTimerTest, AWakeEndsASleepUntilWokenAtTheNextTick)
{
    onTick = [this] { timer.sleepUntilWoken(); };
    timer.start();
    time.advance(interval);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.remainingTime(), -1);
    EXPECT_TRUE(timer.isActive());
    time.advance(interval + 50);
    EXPECT_EQ(ticks, 1);
    timer.wake();
    EXPECT_EQ(timer.remainingTime(), interval - 50);
    time.advance(interval - 50);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TickTimerTest, ACatchUpRunsTheLatestPassedTickOnce)
{
    onTick = [this] { timer.sleepUntilWoken(); };
    timer.start();
    timer.catchUp();
    EXPECT_EQ(ticks, 0); // no tick has passed yet
    time.advance(interval);
    EXPECT_EQ(ticks, 1);
    time.advance(3 * interval);
    timer.catchUp();
    timer.catchUp();
    EXPECT_EQ(ticks, 2);
}

// A value read at a caught-up tick is taken as it was when that tick was due, less than an interval ago.
TEST_F(TickTimerTest, ACaughtUpTickKnowsHowLongAgoItWasDue)
{
    std::vector<qint64> since;
    onTick = [this, &since] {
        since.push_back(timer.sinceTick());
        timer.sleepUntilWoken();
    };
    timer.start();
    time.advance(interval);
    time.advance(3 * interval + interval / 2);
    timer.catchUp();
    EXPECT_EQ(since, (std::vector<qint64> { 0, interval / 2 }));
}

TEST_F(TickTimerTest, AHandlerThatStopsTheTimerGetsNoMoreTicks)
{
    onTick = [this] { timer.stop(); };
    timer.start();
    time.advance(interval);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.isActive());
    time.advance(2 * interval);
    EXPECT_EQ(ticks, 1);
}

// A handler that ran past the next ticks does not get them all at once: the next one in the future runs.
TEST_F(TickTimerTest, ALongHandlerSkipsTheTicksItLetPass)
{
    onTick = [this] {
        if (ticks == 1)
            time.advance(2 * interval + 10);
    };
    timer.start();
    time.advance(interval);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.remainingTime(), interval - 10);
    time.advance(interval - 10);
    EXPECT_EQ(ticks, 2);
}

} // namespace
