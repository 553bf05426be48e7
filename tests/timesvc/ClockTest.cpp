/*
 * Checks the calculations behind the clock without any window: the end points of the hands, the
 * label text for each mode, and the voices that make up a spoken time. The first two are plain
 * functions of their arguments and are run through tables of cases. SpokenTime keeps state between
 * calls, so its tests move a fake clock and read back the recorded sounds. That state is the time
 * of the last refresh and what has already been said.
 */
#include "tests/platform/QtPrinters.h"
#include "tests/support/TestContext.h"
#include "timesvc/ClockFace.h"
#include "timesvc/SpokenTime.h"

#include <gtest/gtest.h>

namespace {

// The results come in the order hour, minute, second, with y growing downwards. From the centre
// (235, 215) the hands are 125, 150 and 225 twips long, so at twelve the second hand ends at y =
// -10. Seconds do not move the minute hand: at 15:00:15 it still points straight up. At 10:30 the
// hour hand reaches 235 - 88.4 = 146.6, rounded to 147.
TEST(ClockHands, EndPointsInTwipsOfTheFace)
{
    struct Case {
        QTime time;
        QPoint hour, minute, second;
    };
    const Case cases[] = {
        { QTime(12, 0, 0), { 235, 90 }, { 235, 65 }, { 235, -10 } },
        // Half past ten: the hour hand halfway between 10 and 11, up and to the left at 45 degrees.
        { QTime(10, 30, 0), { 147, 127 }, { 235, 365 }, { 235, -10 } },
        { QTime(15, 0, 15), { 360, 215 }, { 235, 65 }, { 460, 215 } },
        { QTime(0, 0, 45), { 235, 90 }, { 235, 65 }, { 10, 215 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        const auto hands = clockHands(c.time);
        const QPoint ends[] = { c.hour, c.minute, c.second };
        for (size_t i = 0; i < hands.size(); ++i) {
            EXPECT_EQ(hands[i].start, clockCentre);
            EXPECT_EQ(hands[i].end, ends[i]) << "hand " << i << " at " << hands[i].end.x() << "," << hands[i].end.y();
        }
    }
    // Colour and width belong to the hand and not to the time. ClockDisplayTest looks for these
    // same colours in the drawn face.
    const auto hands = clockHands(QTime(1, 2, 3));
    EXPECT_EQ(hands[0].colour, QColor(255, 0, 255));
    EXPECT_EQ(hands[1].colour, QColor(0, 0, 255));
    EXPECT_EQ(hands[2].colour, QColor(0, 0, 0));
    EXPECT_EQ(hands[0].width, 2);
    EXPECT_EQ(hands[1].width, 2);
    EXPECT_EQ(hands[2].width, 1);
}

// Hours run from 12 through 01 to 11, so 0:30 gives 12:30 and 13:05 gives 01:05, and seconds are
// dropped without rounding. In the date the year keeps two digits, as in 09, but month and day get
// no leading zero. The analog mode has no text.
TEST(ClockLabelText, TimeInTwelveHourFormWithTheJapaneseAmPmAndTheShortDate)
{
    struct Case {
        ClockMode mode;
        QDateTime now;
        QString text;
    };
    const QDate april(2024, 4, 1);
    const Case cases[] = {
        { ClockMode::Time, QDateTime(april, QTime(0, 30)), QStringLiteral("12:30午前") },
        { ClockMode::Time, QDateTime(april, QTime(8, 5, 59)), QStringLiteral("08:05午前") },
        { ClockMode::Time, QDateTime(april, QTime(12, 0)), QStringLiteral("12:00午後") },
        { ClockMode::Time, QDateTime(april, QTime(13, 5)), QStringLiteral("01:05午後") },
        { ClockMode::Time, QDateTime(april, QTime(23, 59)), QStringLiteral("11:59午後") },
        { ClockMode::Date, QDateTime(april, QTime(23, 59)), QStringLiteral("24/4/1") },
        { ClockMode::Date, QDateTime(QDate(2009, 12, 25), QTime(8, 0)), QStringLiteral("09/12/25") },
        { ClockMode::Analog, QDateTime(april, QTime(8, 0)), QString() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(clockLabelText(c.mode, c.now), c.text);
}

TEST(SpokenTime, SaysHourAndMinuteWithTheRightCounter)
{
    struct Case {
        QTime time;
        QStringList voices;
    };
    // Hours are spoken in twelve-hour form, with midnight as twelve: ten (WAV201), two (WAV02),
    // then TWAV_T2. Minutes are built likewise, so 25 is two, ten, five; a zero minute is left
    // out. The voice after the minutes varies with the number: TWAV_T4 after 1 and 10, TWAV_T1
    // after 18 and 25. TWAV_T3 ends each sentence.
    const Case cases[] = {
        { QTime(12, 0),
          { QStringLiteral("WAV201.WAV"), QStringLiteral("WAV02.WAV"), QStringLiteral("TWAV_T2.WAV"),
            QStringLiteral("TWAV_T3.WAV") } },
        { QTime(15, 25),
          { QStringLiteral("WAV03.WAV"), QStringLiteral("TWAV_T2.WAV"), QStringLiteral("WAV02.WAV"),
            QStringLiteral("WAV201.WAV"), QStringLiteral("WAV05.WAV"), QStringLiteral("TWAV_T1.WAV"),
            QStringLiteral("TWAV_T3.WAV") } },
        { QTime(7, 1),
          { QStringLiteral("WAV07.WAV"), QStringLiteral("TWAV_T2.WAV"), QStringLiteral("WAV01.WAV"),
            QStringLiteral("TWAV_T4.WAV"), QStringLiteral("TWAV_T3.WAV") } },
        { QTime(0, 10),
          { QStringLiteral("WAV201.WAV"), QStringLiteral("WAV02.WAV"), QStringLiteral("TWAV_T2.WAV"),
            QStringLiteral("WAV201.WAV"), QStringLiteral("TWAV_T4.WAV"), QStringLiteral("TWAV_T3.WAV") } },
        { QTime(21, 18),
          { QStringLiteral("WAV09.WAV"), QStringLiteral("TWAV_T2.WAV"), QStringLiteral("WAV201.WAV"),
            QStringLiteral("WAV08.WAV"), QStringLiteral("TWAV_T1.WAV"), QStringLiteral("TWAV_T3.WAV") } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        // A new context for each case starts with no recorded sounds and nothing spoken yet, so no
        // case can silence the next.
        TestContext t;
        t.fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), c.time));
        SpokenTime spoken(t.voice, *t.fakes.clock);
        spoken.sayTime();
        EXPECT_EQ(t.playedVoices(), c.voices);
        // Each piece must play synchronously, or the parts of a sentence would overlap or cut each
        // other off.
        for (const SoundPlay &play : t.fakes.sound->plays())
            EXPECT_EQ(play.mode, Playback::Sync);
    }
}

TEST(SpokenTime, SpeaksOncePerTenSecondSlotWithTheTimeOfTheLastRefresh)
{
    TestContext t;
    t.fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), QTime(7, 1, 2)));
    SpokenTime spoken(t.voice, *t.fakes.clock);
    // Clears the recorded sounds first, so the returned list holds just what this one call played
    // and an empty list means silence.
    const auto sayAt = [&](QTime time) {
        t.fakes.sound->clear();
        t.fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), time));
        spoken.sayTime();
        return t.playedVoices();
    };
    // The second call, six seconds later, falls in a slot already used and stays silent. Whether
    // to speak depends on the current time, but what is said comes from the last refresh. Entry 2
    // of the list is the minute's voice here; value() gives an empty string if the list is too
    // short.
    EXPECT_FALSE(sayAt(QTime(7, 1, 3)).isEmpty());
    EXPECT_TRUE(sayAt(QTime(7, 1, 9)).isEmpty());
    // Not refreshed yet: still one minute past seven.
    EXPECT_EQ(sayAt(QTime(7, 2, 10)).value(2), QStringLiteral("WAV01.WAV"));
    spoken.refreshSpeechTime();
    EXPECT_EQ(sayAt(QTime(7, 2, 20)).value(2), QStringLiteral("WAV02.WAV"));
}

TEST(SpokenTime, OneSentenceAtATimeWithTheTimeItBeganWith)
{
    TestContext t;
    t.fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), QTime(2, 24, 59)));
    SpokenTime spoken(t.voice, *t.fakes.clock);
    // While she speaks the clock passes the minute, the 3-s refresh runs and the pointer moves over the face again.
    int plays = 0;
    // Each of the seven pieces moves the clock on by 400 ms, so the third one passes 2:25:00. The
    // sentence must still say 24, with WAV04 and TWAV_T4, although the refresh already sees 25.
    // The nested sayTime() during the first piece must add nothing to the list.
    t.fakes.sound->setDuringSyncPlay([&](const SoundPlay &) {
        t.fakes.clock->advance(400);
        spoken.refreshSpeechTime();
        if (++plays == 1)
            spoken.sayTime();
    });
    spoken.sayTime();
    EXPECT_EQ(t.playedVoices(),
              (QStringList { QStringLiteral("WAV02.WAV"), QStringLiteral("TWAV_T2.WAV"), QStringLiteral("WAV02.WAV"),
                             QStringLiteral("WAV201.WAV"), QStringLiteral("WAV04.WAV"), QStringLiteral("TWAV_T4.WAV"),
                             QStringLiteral("TWAV_T3.WAV") }));
}

} // namespace
