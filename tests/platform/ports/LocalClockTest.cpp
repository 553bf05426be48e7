/*
 * Checks that two readings in a row agree, while time spent in pause() or outside the clock still
 * shows in the next one.
 */
#include "platform/ports/LocalClock.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

TEST(LocalClock, ReadingsOfOneMomentAreSharedAndAPauseMovesThemOn)
{
    LocalClock clock;
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime first = clock.now();
    EXPECT_GE(first, before);
    EXPECT_EQ(clock.now(), first);
    clock.pause(2);
    const QDateTime afterPause = clock.now();
    EXPECT_GE(afterPause.msecsTo(QDateTime::currentDateTime()), 0);
    EXPECT_GE(first.msecsTo(afterPause), 2);
}

TEST(LocalClock, AReadingIsNeverOlderThanAFewMilliseconds)
{
    LocalClock clock;
    const QDateTime first = clock.now();
    const QDateTime waitedUntil = first.addMSecs(50);
    // Spins on the system clock without calling pause(), so the clock has to notice the 50 ms by
    // itself.
    while (QDateTime::currentDateTime() < waitedUntil) { }
    EXPECT_GE(first.msecsTo(clock.now()), 50);
}

} // namespace
