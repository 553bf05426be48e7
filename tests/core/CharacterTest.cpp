/*
 * Exercises the character's cells, voices, waits and animations on a TestContext with a fake
 * clock, random numbers, pointer and sound. The fixture collects each cell number shown, and tests
 * clear that list once their set-up is done. Ticks are called directly or set off by emitting a
 * timer's timeout, so minutes of behaviour run at once. Random numbers are queued before the tick
 * that uses them, since they decide blinks, moods and reactions.
 */
#include "tests/support/TestContext.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

struct CharacterTest : ::testing::Test {
    TestContext t;
    // The cells in the order they were shown, repeats included.
    std::vector<int> cells;

    CharacterTest()
    {
        QObject::connect(&t.character, &Character::cellShown, [this](int cell) { cells.push_back(cell); });
    }

    // The date is fixed; the tests depend on the time of day only.
    void setTime(int hour, int minute, int second = 0)
    {
        t.fakes.clock->setNow(QDateTime(QDate(2026, 12, 20), QTime(hour, minute, second)));
    }
};

// In the given minute after nine, asking for one cell shows the other.
struct Substitution {
    int minute;
    int asked;
    int shown;
};

class ShowCellTest : public CharacterTest, public ::testing::WithParamInterface<Substitution> { };

TEST_P(ShowCellTest, AlternateMinutesSwapTheNeutralBlinkAndAmusedCells)
{
    setTime(9, GetParam().minute);
    t.animation.idleTick(); // the idle tick recomputes the alternate minutes
    // Drops whatever the idle tick showed, leaving only the cell asked for.
    cells.clear();
    t.character.showCell(GetParam().asked);
    EXPECT_EQ(cells, std::vector<int> { GetParam().shown });
}

// Minutes 10, 25 and 50 swap; 11, 15 and 51 do not. In a swapping minute 0 becomes 1, 18 becomes 6
// and 4 becomes 8, while 5 stays as it is.
INSTANTIATE_TEST_SUITE_P(Minutes, ShowCellTest,
                         ::testing::Values(Substitution { 15, 0, 0 }, Substitution { 25, 0, 1 },
                                           Substitution { 25, 18, 6 }, Substitution { 25, 4, 8 },
                                           Substitution { 25, 5, 5 }, Substitution { 10, 0, 1 },
                                           Substitution { 11, 0, 0 }, Substitution { 50, 18, 6 },
                                           Substitution { 51, 18, 18 }));

struct Spoken {
    int number;
    QStringList files;
};

class SayNumberTest : public CharacterTest, public ::testing::WithParamInterface<Spoken> { };

// 35 is spoken as three, ten, five. A single ten needs no one before it, so 10 is WAV201 alone;
// zero and a full hundred have a file of their own.
TEST_P(SayNumberTest, SpeaksTensThenUnits)
{
    t.voice.sayNumber(GetParam().number);
    EXPECT_EQ(t.playedVoices(), GetParam().files);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, SayNumberTest,
    ::testing::Values(
        Spoken { 0, { QStringLiteral("WAV00.WAV") } }, Spoken { 10, { QStringLiteral("WAV201.WAV") } },
        Spoken { 35, { QStringLiteral("WAV03.WAV"), QStringLiteral("WAV201.WAV"), QStringLiteral("WAV05.WAV") } },
        Spoken { 99, { QStringLiteral("WAV09.WAV"), QStringLiteral("WAV201.WAV"), QStringLiteral("WAV09.WAV") } },
        Spoken { 7, { QStringLiteral("WAV07.WAV") } }, Spoken { 100, { QStringLiteral("WAV202.WAV") } }));

TEST_F(CharacterTest, WaitLetsTimePassAndANestedWaitReturnsAtOnce)
{
    setTime(12, 0);
    bool nestedReturnedAtOnce = false;
    // Fires once events are handled, which happens inside the outer wait below, so this second
    // wait is a nested one.
    QTimer::singleShot(0, [&] {
        const QDateTime before = t.fakes.clock->now();
        t.waiter.waitSeconds(5);
        nestedReturnedAtOnce = t.fakes.clock->now() == before;
    });
    t.waiter.waitSeconds(1.5);
    EXPECT_TRUE(nestedReturnedAtOnce);
    // Only the outer 1.5 seconds may have passed. If the nested wait had also run, the sum would
    // be 6500.
    EXPECT_GE(t.fakes.clock->pausedMilliseconds(), 1500);
    EXPECT_LT(t.fakes.clock->pausedMilliseconds(), 1600);
    EXPECT_FALSE(t.waiter.waiting());
}

// Whatever the milliseconds of the clock when it begins, a wait is one pause to its end.
TEST_F(CharacterTest, AWaitIsOnePauseToItsEnd)
{
    // The starts lie at uneven milliseconds, two of them just before the next second, so a wait
    // that stepped along whole seconds would split into several pauses.
    for (const auto &[begins, seconds, pause] :
         std::vector<std::tuple<QTime, double, int>> { { QTime(10, 0, 0, 345), 0.3, 300 },
                                                       { QTime(12, 22, 33, 999), 0.1, 100 },
                                                       { QTime(18, 40, 7, 123), 0.5, 500 },
                                                       { QTime(9, 0, 59, 990), 1.5, 1500 } }) {
        t.fakes.clock->setNow(QDateTime(QDate(2026, 12, 20), begins));
        // The fake clock keeps the pauses of all rows, so only those added by this wait are
        // compared.
        const size_t before = t.fakes.clock->pauses().size();
        t.waiter.waitSeconds(seconds);
        EXPECT_EQ(std::vector<int>(t.fakes.clock->pauses().begin() + static_cast<std::ptrdiff_t>(before),
                                   t.fakes.clock->pauses().end()),
                  std::vector<int> { pause })
            << begins.toString(u"hh:mm:ss.zzz").toStdString();
    }
}

// Ten seconds from 23:59:59 would end on the next day. The wait stops at the turn of the day,
// after about one second.
TEST_F(CharacterTest, WaitEndsAtMidnight)
{
    setTime(23, 59, 59);
    t.waiter.waitSeconds(10);
    EXPECT_LE(t.fakes.clock->pausedMilliseconds(), 1100) << "the day wrapped: the wait ends early";
}

TEST_F(CharacterTest, DozesOnceAfterAMinuteStillAndWakesOnMovement)
{
    t.service.setFlag(ServiceFlag::Doze, true);
    t.fakes.probe->setCursorPosition({ 300, 200 });
    t.animation.dozeTick(); // the first tick notices the position
    cells.clear();
    // One tick short of the full minute: at 100 ms a tick, 600 still ticks make it, and the next
    // one starts the doze.
    for (int tick = 0; tick < 599; ++tick)
        t.animation.dozeTick();
    EXPECT_FALSE(t.animation.dozing());
    t.animation.dozeTick();
    EXPECT_TRUE(t.animation.dozing());
    EXPECT_EQ(cells, (std::vector<int> { 1, 20, 21 }));
    // The two animations take turns: the sleep timer runs while dozing and the idle timer while
    // awake.
    EXPECT_TRUE(t.animation.sleepTimer().isActive());
    EXPECT_FALSE(t.animation.idleTimer().isActive());
    for (int tick = 0; tick < 1200; ++tick)
        t.animation.dozeTick();
    EXPECT_EQ(cells.size(), 3u) << "the doze sequence runs once";

    // A single pixel is enough to wake her, and waking shows cell 2.
    t.fakes.probe->setCursorPosition({ 301, 200 });
    t.animation.dozeTick();
    EXPECT_FALSE(t.animation.dozing());
    EXPECT_EQ(cells.back(), 2);
    EXPECT_TRUE(t.animation.idleTimer().isActive());
    EXPECT_FALSE(t.animation.sleepTimer().isActive());
}

// On an X display the probe says when the pointer moves: the detector rests while it is still, and its rest counts
// as the ticks it stood for.
struct WatchedPointerTest : CharacterTest {
    // The probe must be watching before the doze setting is applied. The two ticks then bring the
    // detector to rest with one still tick counted, the state each test here starts from.
    WatchedPointerTest()
    {
        t.service.setFlag(ServiceFlag::Doze, true);
        t.fakes.probe->setWatching(true);
        t.fakes.probe->setCursorPosition({ 300, 200 });
        t.animation.applyDozeSetting();
        t.animation.dozeTick(); // the first tick notices the position
        t.animation.dozeTick(); // the second finds it still
        cells.clear();
    }
    // At rest the detector's own timer stands still and the probe watches the pointer in its
    // place, so all three must hold together.
    bool resting()
    {
        return t.animation.detectorResting() && !t.animation.dozeTimer().isActive() && t.fakes.probe->watched();
    }
    void movePointer(const QPoint &position)
    {
        t.fakes.probe->movePointer(position);
        // Lets a movement the probe reported through the event queue reach the detector.
        QCoreApplication::processEvents();
    }
};

TEST_F(WatchedPointerTest, RestsUntilTheStillMinuteIsFullThenDozesAndWakesOnMovement)
{
    ASSERT_TRUE(resting());
    EXPECT_TRUE(t.animation.restTimer().isActive());
    // One of the 600 still ticks has already been counted, which leaves 599 of 100 ms each.
    EXPECT_EQ(t.animation.restTimer().interval(), 599 * 100) << "the minute counts from the last movement";

    // Called directly in place of waiting almost a minute for the rest timer.
    t.animation.restDeadline();
    EXPECT_TRUE(t.animation.dozing());
    EXPECT_EQ(cells, (std::vector<int> { 1, 20, 21 }));
    // One tick after falling asleep the detector rests again, this time without a deadline.
    t.animation.dozeTick();
    EXPECT_TRUE(resting()) << "asleep, she rests with no end until the pointer moves";
    EXPECT_FALSE(t.animation.restTimer().isActive());

    movePointer({ 301, 200 });
    EXPECT_FALSE(t.animation.dozing());
    EXPECT_EQ(cells.back(), 2);
    EXPECT_TRUE(t.animation.dozeTimer().isActive());
    EXPECT_FALSE(t.animation.detectorResting());
}

// The detector compares the sum of the coordinates: 301 + 199 is 500, just like 300 + 200, so this
// move counts as stillness. The time already rested is kept and the new deadline is shorter than
// the first.
TEST_F(WatchedPointerTest, MotionThatKeepsTheSumCountsOnTowardsTheDoze)
{
    movePointer({ 301, 199 });
    ASSERT_TRUE(resting()) << "the sum did not change: still as far as the detector sees";
    EXPECT_LT(t.animation.restTimer().interval(), 599 * 100);
    EXPECT_FALSE(t.animation.dozing());

    // 310 + 200 is 510, a real movement: the rest ends and the ticks run again.
    movePointer({ 310, 200 });
    EXPECT_FALSE(t.animation.detectorResting());
    EXPECT_TRUE(t.animation.dozeTimer().isActive());
    // This tick finds the pointer still at its new place, so a rest begins with the full 599 ticks
    // ahead.
    t.animation.dozeTick();
    EXPECT_EQ(t.animation.restTimer().interval(), 599 * 100) << "a moved pointer starts the minute again";
}

// Changing the flag is followed by applyDozeSetting, which must stop both timers and the watching
// of the pointer.
TEST_F(WatchedPointerTest, DozeSwitchedOffEndsTheRest)
{
    t.service.setFlag(ServiceFlag::Doze, false);
    t.animation.applyDozeSetting();
    EXPECT_FALSE(t.animation.detectorResting());
    EXPECT_FALSE(t.animation.restTimer().isActive());
    EXPECT_FALSE(t.animation.dozeTimer().isActive());
    EXPECT_FALSE(t.fakes.probe->watched());
}

// The number drawn for a click, and the cells and voices that must follow from it.
struct Reaction {
    double random;
    std::vector<int> cells;
    QStringList voices;
};

class ClickReactionTest : public CharacterTest, public ::testing::WithParamInterface<Reaction> { };

TEST_P(ClickReactionTest, LeftClickReactsByTheDraw)
{
    // Minute 15 does not swap cells; in an alternate minute the expected cell 4 would be shown as
    // 8.
    setTime(9, 15);
    t.fakes.random->queue({ GetParam().random });
    t.animation.reactToLeftClick();
    EXPECT_EQ(cells, GetParam().cells);
    EXPECT_EQ(t.playedVoices(), GetParam().voices);
}

// The rows lie inside the ranges and leave their exact limits open: 0.0 and 0.25 bring one
// reaction, 0.35 another, 0.45 and 0.95 none.
INSTANTIATE_TEST_SUITE_P(Draws, ClickReactionTest,
                         ::testing::Values(Reaction { 0.0, { 4, 1 }, { QStringLiteral("UFUT.WAV") } },
                                           Reaction { 0.25, { 4, 1 }, { QStringLiteral("UFUT.WAV") } },
                                           Reaction { 0.35, { 3, 8, 2 }, { QStringLiteral("HIDOI.WAV") } },
                                           Reaction { 0.45, {}, {} }, Reaction { 0.95, {}, {} }));

// A draw of 0.05 blinks and 0.5 does not. The cells depend on the state: 18, 0 in mood 1, then 3,
// 2 with low resources, and 19, 10 in mood 5. The last tick adds nothing, so six cells are
// expected.
TEST_F(CharacterTest, BlinksOnOneInTenByMoodAndResources)
{
    setTime(9, 15);
    t.fakes.random->queue({ 0.0 }); // mood 1
    t.animation.moodTick();
    t.fakes.random->queue({ 0.05 });
    t.animation.idleTick();
    t.animation.setLowResources(true);
    t.fakes.random->queue({ 0.05 });
    t.animation.idleTick();
    t.fakes.random->queue({ 0.9 }); // mood 5
    t.animation.moodTick();
    t.animation.setLowResources(false);
    t.fakes.random->queue({ 0.05 });
    t.animation.idleTick();
    t.fakes.random->queue({ 0.5 });
    t.animation.idleTick();
    EXPECT_EQ(cells, (std::vector<int> { 18, 0, 3, 2, 19, 10 }));
}

// The idle animation draws the coming ticks' numbers ahead and sleeps through the ticks that would not blink, as
// far as the resource display and the turn of the alternate minutes allow; the blink then uses its drawn number.
struct IdleSleep {
    // The most ticks the animation may sleep through before it has to wake for the resources.
    int allowed;
    QTime time;
    // The first number belongs to the tick that runs now, the rest to the ticks after it.
    std::vector<double> draws;
    int ticksAsleep;
};

class IdleSleepTest : public CharacterTest, public ::testing::WithParamInterface<IdleSleep> { };

TEST_P(IdleSleepTest, SleepsUntilTheDrawnBlink)
{
    const IdleSleep &row = GetParam();
    t.fakes.clock->setNow(QDateTime(QDate(2026, 12, 20), row.time));
    t.animation.startIdle();
    t.animation.allowIdleSleep(row.allowed);
    for (double value : row.draws)
        t.fakes.random->queue({ value });
    // Runs the current tick through the timer's own signal, after which the animation sets the
    // timer for its sleep.
    emit t.animation.idleTimer().timeout();
    const int remaining = t.animation.idleTimer().remainingTime();
    // A tick is 500 ms. A little real time passes before the timer is read, so the remaining time
    // is checked as a range one tick wide.
    EXPECT_GT(remaining, (row.ticksAsleep - 1) * 500);
    EXPECT_LE(remaining, row.ticksAsleep * 500);
    // The tick it wakes for uses the number drawn for it: here a blink, drawn last.
    cells.clear();
    // A number that doesn't blink, ready for the draw that comes after the blink.
    t.fakes.random->queue({ 0.95 });
    // Rows whose last number is 0.1 or more wake for another reason, so they have no blink to
    // check.
    if (row.draws.back() < 0.1) {
        emit t.animation.idleTimer().timeout();
        EXPECT_EQ(cells, (std::vector<int> { 18, 0 }));
    }
}

// In the first row 0.5 is used at once and 0.05 is the third number after it, so she sleeps three
// ticks. In the last row the minute turns 1400 ms after the start, which takes three ticks of 500
// ms to reach, although 20 are allowed.
INSTANTIATE_TEST_SUITE_P(, IdleSleepTest,
                         ::testing::Values(IdleSleep { 20, QTime(9, 15), { 0.5, 0.5, 0.5, 0.05 }, 3 },
                                           // Readings every tick: no sleep, one number a tick.
                                           IdleSleep { 1, QTime(9, 15), { 0.5, 0.05 }, 1 },
                                           // No blink within the allowed ticks: it wakes to read the resources.
                                           IdleSleep { 4, QTime(9, 15), { 0.5, 0.5, 0.5, 0.5, 0.5 }, 4 },
                                           // The alternate minutes turn at 09:20.
                                           IdleSleep { 20, QTime(9, 19, 58, 600), { 0.5, 0.5, 0.5, 0.5 }, 3 }));

TEST_F(CharacterTest, SleepAnimationSleepsWhileTheDrawsKeepTheCellShown)
{
    t.character.showCell(25);
    t.animation.sleepTimer().start();
    // This tick shows cell 25 again; of the next, one keeps it and the second breathes.
    t.fakes.random->queue({ 0.1, 0.1, 0.3 });
    // Of the three numbers, 0.1 keeps cell 25 now, 0.1 would keep it a tick later, and 0.3 changes
    // it the tick after that. The timer therefore covers two ticks of 1000 ms.
    emit t.animation.sleepTimer().timeout();
    const int remaining = t.animation.sleepTimer().remainingTime();
    EXPECT_GT(remaining, 1000);
    EXPECT_LE(remaining, 2000);
    cells.clear();
    // The skipped tick shows nothing; the one it wakes for uses the number already drawn and goes
    // straight to cell 26.
    emit t.animation.sleepTimer().timeout();
    EXPECT_EQ(cells, (std::vector<int> { 26 }));
}

TEST_F(CharacterTest, AJumpOfTheClockWakesTheSleepingIdleAnimation)
{
    t.animation.startIdle();
    t.animation.allowIdleSleep(20);
    emit t.animation.idleTimer().timeout();
    // More than ten ticks of sleep lie ahead, so the drop to one tick below can only come from the
    // clock.
    EXPECT_GT(t.animation.idleTimer().remainingTime(), 5000);
    // The length of a sleep depends on when the alternate minutes turn, so a changed time makes it
    // stale and the next tick must come within 500 ms.
    setTime(9, 30);
    EXPECT_LE(t.animation.idleTimer().remainingTime(), 500);
}

TEST_F(CharacterTest, VoiceOffSilencesEverythingButKeepsCellsAndWaits)
{
    t.service.setFlag(ServiceFlag::VoiceOn, false);
    // The same draw as in the reaction that shows 3, 8, 2 and says HIDOI.WAV, here with the voice
    // taken away.
    t.fakes.random->queue({ 0.35 });
    t.animation.reactToLeftClick();
    t.voice.sayNumber(42);
    // The caller learns from false that no voice was started.
    EXPECT_FALSE(t.voice.playVoiceAsync(QStringLiteral("KOREDE.WAV")));
    t.voice.playFileSync(QStringLiteral("/tmp/x.wav"));
    EXPECT_TRUE(t.fakes.sound->plays().empty());
    EXPECT_EQ(cells, (std::vector<int> { 3, 8, 2 }));
    // The reaction still takes its time: its waits must not depend on a voice being played.
    EXPECT_GE(t.fakes.clock->pausedMilliseconds(), 2000);
}

} // namespace
