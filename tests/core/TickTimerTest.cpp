#include "core/TickTimer.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A timer whose handler is given by the test and whose ticks are counted.
struct TickTimerTest : ::testing::Test {
    static constexpr int interval = 200;
    TickTimer timer { interval };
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
    ASSERT_TRUE(QTest::qWaitFor([this] { return ticks == 3; }, 5000));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), interval);
}

TEST_F(TickTimerTest, ASleepEndsOnTheTickOfTheGrid)
{
    onTick = [this] {
        if (ticks == 1)
            timer.sleep(5);
    };
    timer.start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return ticks == 1; }, 5000));
    // The first tick came at 200 ms; the sixth of the grid, at 1200 ms, runs next.
    EXPECT_GT(timer.remainingTime(), 3 * interval);
    EXPECT_LE(timer.remainingTime(), 5 * interval);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ticks == 2; }, 5000));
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
    ASSERT_TRUE(QTest::qWaitFor([this] { return ticks == 1; }, 5000));
    EXPECT_EQ(timer.remainingTime(), -1);
    EXPECT_TRUE(timer.isActive());
    QTest::qWait(interval);
    EXPECT_EQ(ticks, 1);
    timer.wake();
    EXPECT_LE(timer.remainingTime(), interval);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ticks == 2; }, 5000));
}

TEST_F(TickTimerTest, ACatchUpRunsTheLatestPassedTickOnce)
{
    onTick = [this] { timer.sleepUntilWoken(); };
    timer.start();
    timer.catchUp();
    EXPECT_EQ(ticks, 0); // no tick has passed yet
    ASSERT_TRUE(QTest::qWaitFor([this] { return ticks == 1; }, 5000));
    QTest::qWait(3 * interval);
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
    ASSERT_TRUE(QTest::qWaitFor([this] { return ticks == 1; }, 5000));
    QTest::qWait(3 * interval + interval / 2);
    timer.catchUp();
    ASSERT_EQ(since.size(), 2U);
    for (const qint64 ago : since) {
        EXPECT_GE(ago, 0);
        EXPECT_LT(ago, interval);
    }
}

TEST_F(TickTimerTest, AHandlerThatStopsTheTimerGetsNoMoreTicks)
{
    onTick = [this] { timer.stop(); };
    timer.start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return ticks == 1; }, 5000));
    EXPECT_FALSE(timer.isActive());
    QTest::qWait(2 * interval);
    EXPECT_EQ(ticks, 1);
}

} // namespace
