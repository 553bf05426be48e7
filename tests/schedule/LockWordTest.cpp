/*
 * Covers the lock word kept in the settings and the lock button that works on it. A CalendarLock
 * takes its state from a LockWord, and each press returns an outcome that depends on that state
 * and on the field. The full cycle runs from None through registering to Locked, through the right
 * word to Open, and through erase() back to None.
 */
#include "schedule/LockWord.h"
#include "core/settings/SettingsFile.h"
#include "platform/ports/AtomicFileSaver.h"
#include "tests/platform/QtPrinters.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

namespace {

class LockWordTest : public testing::Test {
protected:
    TempProgramDir directory;
    AtomicFileSaver saver;
    SettingsFile settings { directory.filePath(u"TAVISUP.INI"_qs), saver, NewFileMode::Private };
    LockWord word { settings };

    // The fallback "absent" tells a missing key from one stored with an empty value.
    QString stored() const { return settings.readSettingString(u"DAY_PAS", u"PASLK", u"absent"_qs, 4096); }
};

TEST_F(LockWordTest, NoLockWhenEmptyOrStars)
{
    for (const QString &value : { QString(), u"****"_qs }) {
        settings.writeSetting(u"DAY_PAS", u"PASLK", value);
        EXPECT_FALSE(word.isSet());
        EXPECT_EQ(CalendarLock(word).state(), LockState::None);
    }
}

TEST_F(LockWordTest, RegisteringStoresAHashThatOpensTheLock)
{
    CalendarLock lock(word);
    // Registering ends in Locked, not Open, so the word has to be entered once more to get in.
    EXPECT_EQ(lock.press(u"abc1"_qs), LockOutcome::Registered);
    EXPECT_EQ(lock.state(), LockState::Locked);
    EXPECT_TRUE(stored().startsWith(u"$argon2id$"));
    EXPECT_FALSE(stored().contains(u"abc1"));

    // A second lock on the same word has seen no press, so it can answer only from what was
    // stored.
    CalendarLock reopened(word);
    EXPECT_EQ(reopened.state(), LockState::Locked);
    EXPECT_EQ(reopened.press(u"abc2"_qs), LockOutcome::Wrong);
    EXPECT_EQ(reopened.press(u"abc1"_qs), LockOutcome::Opened);
    EXPECT_EQ(reopened.state(), LockState::Open);
}

struct Press {
    const char *name;
    LockState stateBefore;
    QString field;
    LockOutcome outcome;
};

class LockPresses : public testing::TestWithParam<Press> { };

TEST_P(LockPresses, AnswerOfTheLockButton)
{
    TempProgramDir directory;
    AtomicFileSaver saver;
    SettingsFile settings(directory.filePath(u"TAVISUP.INI"_qs), saver, NewFileMode::Private);
    const LockWord word(settings);
    // The word is stored before the lock is built, so the lock starts as Locked. Open is then
    // reached by a press with the right word.
    if (GetParam().stateBefore != LockState::None)
        word.set(u"wxyz"_qs);
    CalendarLock lock(word);
    if (GetParam().stateBefore == LockState::Open) {
        ASSERT_EQ(lock.press(u"wxyz"_qs), LockOutcome::Opened);
    }

    EXPECT_EQ(lock.press(GetParam().field), GetParam().outcome);
}

// Fields under four characters are refused before any comparison, even while locked. Four stars
// pass that length, and their answer depends on the state: Nothing without a lock, Wrong while
// locked, EraseAsked while open. Length counts characters, so four full-width digits are enough.
INSTANTIATE_TEST_SUITE_P(
    Fields, LockPresses,
    testing::Values(Press { "ThreeCharactersRefused", LockState::None, u"abc"_qs, LockOutcome::Refused },
                    Press { "EmptyRefused", LockState::Locked, QString(), LockOutcome::Refused },
                    Press { "StarsNeverBecomeTheWord", LockState::None, u"****"_qs, LockOutcome::Nothing },
                    Press { "FullWidthWord", LockState::None, u"１２３４"_qs, LockOutcome::Registered },
                    Press { "WrongWhileLocked", LockState::Locked, u"wxy1"_qs, LockOutcome::Wrong },
                    Press { "StarsWhileLocked", LockState::Locked, u"****"_qs, LockOutcome::Wrong },
                    Press { "StarsWhileOpenAskToErase", LockState::Open, u"****"_qs, LockOutcome::EraseAsked },
                    Press { "OtherWordWhileOpen", LockState::Open, u"abcd"_qs, LockOutcome::Nothing }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LockWordTest, ErasingLeavesStars)
{
    word.set(u"wxyz"_qs);
    CalendarLock lock(word);
    ASSERT_EQ(lock.press(u"wxyz"_qs), LockOutcome::Opened);
    // Pressing with stars only asks; this call does the erasing. It writes the stars that count as
    // no lock, rather than removing the key.
    lock.erase();
    EXPECT_EQ(lock.state(), LockState::None);
    EXPECT_EQ(stored(), u"****"_qs);
}

TEST_F(LockWordTest, WordOfAnEarlierVersionIsReplacedByItsHashWhenMatched)
{
    // A value without the hash prefix is compared as the plain word. A wrong press leaves it
    // untouched, and the first right one replaces it with a hash.
    settings.writeSetting(u"DAY_PAS", u"PASLK", u"7a7a"_qs);
    CalendarLock lock(word);
    ASSERT_EQ(lock.state(), LockState::Locked);
    EXPECT_EQ(lock.press(u"7a7b"_qs), LockOutcome::Wrong);
    EXPECT_EQ(stored(), u"7a7a"_qs);

    EXPECT_EQ(lock.press(u"7a7a"_qs), LockOutcome::Opened);
    EXPECT_TRUE(stored().startsWith(u"$argon2id$"));
    EXPECT_TRUE(word.matches(u"7a7a"_qs));
    // The stored hash must not work as a word itself.
    EXPECT_FALSE(word.matches(stored()));
}

TEST_F(LockWordTest, DamagedValueStaysALockNoWordOpens)
{
    // The prefix marks this as a hash although it cannot be verified. It must neither count as no
    // lock nor fall back to plain comparison.
    settings.writeSetting(u"DAY_PAS", u"PASLK", u"$argon2id$broken"_qs);
    CalendarLock lock(word);
    EXPECT_EQ(lock.state(), LockState::Locked);
    EXPECT_EQ(lock.press(u"$arg"_qs), LockOutcome::Wrong);
}

} // namespace
