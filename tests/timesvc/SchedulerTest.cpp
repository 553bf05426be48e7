/*
 * Exercises the timed calls on a hand-set clock: coffee, weekly and annual entries, the alarm and
 * the hourly chime. The Scheduler tests each build a SchedulerRig, switch calls on, feed it times
 * and then read the recorded notices, the fired flags and the sounds played. One tick takes a call
 * from armed to fired and a later one arms it again, so the order of the times in the tables
 * matters. Dialog answers are scripted before setAlarmInteractive(), because the dialogs are
 * answered inside that call.
 */
#include "SchedulerRig.h"
#include "tests/platform/QtPrinters.h"
#include "timesvc/HourlyChime.h"
#include "timesvc/TimeText.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

QString day(const char *time)
{
    return QStringLiteral("2024-04-01T") + QLatin1String(time);
}

struct WindowCase {
    const char *name;
    const char *entryTime;
    std::vector<const char *> ticks; // times of 2024-04-01
    int notices;
    bool firedAtEnd;
};

// The entry fires in seconds 0 to 30 while its flag is clear, and the flag is cleared from second
// 32 on; second 31 does neither. With 08:05:00, 08:05:32 and 08:05:33 it fires, is armed again and
// then is past the window: one notice, flag false. The tick at 08:04:59.500 must not round up into
// 08:05.
const WindowCase windowCases[] = {
    { "first second of the minute", "08:05", { "08:05:00" }, 1, true },
    { "second 30 still fires", "08:05", { "08:05:30" }, 1, true },
    { "second 31 is too late", "08:05", { "08:05:31" }, 0, false },
    { "the minute before", "08:05", { "08:04:59.500" }, 0, false },
    { "twice a second fires once", "08:05", { "08:05:00", "08:05:00.500", "08:05:01", "08:05:29" }, 1, true },
    { "second 31 does not re-arm", "08:05", { "08:05:00", "08:05:31" }, 1, true },
    { "second 32 re-arms", "08:05", { "08:05:00", "08:05:32" }, 1, false },
    { "re-armed but the window has passed", "08:05", { "08:05:00", "08:05:32", "08:05:33" }, 1, false },
    { "enabled late in its minute", "08:05", { "08:05:25" }, 1, true },
    { "a time typed without its zero never matches", "8:05", { "08:05:00", "08:05:10" }, 0, false },
    { "seconds in the entry", "08:05:10", { "08:05:05", "08:05:10" }, 1, true },
};

const TimedTable allTables[] = { TimedTable::Coffee, TimedTable::Weekly, TimedTable::Annual };
// Indexed by the numeric value of TimedTable, so the order must be Coffee, Weekly, Annual.
const NoticeKind noticeOf[] = { NoticeKind::Break, NoticeKind::WeeklyCall, NoticeKind::AnnualCall };

TEST(Scheduler, EachTableFiresInSeconds0To30AndReArmsFrom32)
{
    for (const TimedTable table : allTables) {
        for (const WindowCase &c : windowCases) {
            SCOPED_TRACE(testing::Message() << "table " << static_cast<int>(table) << ": " << c.name);
            SchedulerRig rig;
            rig.enable(table, 6, QString::fromLatin1(c.entryTime));
            for (const char *tick : c.ticks)
                rig.tickAt(day(tick));
            ASSERT_EQ(static_cast<int>(rig.board.shown.size()), c.notices);
            for (const auto &shown : rig.board.shown)
                EXPECT_EQ(shown.kind, noticeOf[static_cast<int>(table)]);
            EXPECT_EQ(rig.fired(table, 6), c.firedAtEnd);
        }
    }
}

TEST(Scheduler, CoffeeAndWeeklyEntriesFireAgainTheNextDayAnnualOnlyOnItsDate)
{
    for (const TimedTable table : allTables) {
        SCOPED_TRACE(static_cast<int>(table));
        SchedulerRig rig;
        rig.enable(table, 0, QStringLiteral("08:05"));
        rig.tickAt(day("08:05:00"));
        // Second 40 arms the entry again; without this tick the flag from the day before would
        // still hold back the next morning's call.
        rig.tickAt(day("08:05:40"));
        rig.tickAt(QStringLiteral("2024-04-02T08:05:00"));
        // The annual entry gets the default date 2024-04-01 from enable(), so on the 2nd it stays
        // silent: one notice against two.
        EXPECT_EQ(rig.board.shown.size(), table == TimedTable::Annual ? 1u : 2u);
    }
}

TEST(Scheduler, WeeklyEntriesFireOnTheirDayCodeOrEveryDayOnCode8)
{
    struct Case {
        const char *code;
        const char *date; // 2024-04-01 is a Monday, 2024-04-07 a Sunday
        bool fires;
    };
    // Codes run from 1 for Monday to 7 for Sunday, and 8 is every day. The comparison is by text:
    // "01" and an empty code match no day.
    const Case cases[] = {
        { "1", "2024-04-01", true },  { "2", "2024-04-01", false }, { "7", "2024-04-07", true },
        { "1", "2024-04-07", false }, { "8", "2024-04-03", true },  { "0", "2024-04-01", false },
        { "9", "2024-04-01", false }, { "", "2024-04-01", false },  { "01", "2024-04-01", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "code \"" << c.code << "\" on " << c.date);
        SchedulerRig rig;
        rig.enable(TimedTable::Weekly, 2, QStringLiteral("08:05"));
        rig.t.service.weekly()[2].day = QString::fromLatin1(c.code);
        rig.tickAt(QString::fromLatin1(c.date) + QStringLiteral("T08:05:03"));
        EXPECT_EQ(rig.board.shown.size(), c.fires ? 1u : 0u);
    }
}

TEST(Scheduler, AnnualEntriesFireOnlyWhenTheirDateTextEqualsToday)
{
    struct Case {
        const char *entryDate;
        bool fires;
    };
    // "2024-4-1" names today but is not the same text, so it does not fire; stored dates need
    // their zeros.
    const Case cases[] = { { "2024-04-01", true },
                           { "2023-04-01", false },
                           { "2024-04-02", false },
                           { "2024-4-1", false },
                           { "0000-00-00", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entryDate);
        SchedulerRig rig;
        rig.enable(TimedTable::Annual, 19, QStringLiteral("23:59"), QString::fromLatin1(c.entryDate));
        rig.tickAt(day("23:59:30"));
        ASSERT_EQ(rig.board.shown.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            EXPECT_EQ(rig.board.shown[0].callIndex, 20);
        }
    }
}

TEST(Scheduler, CallsSetTheCallIndexShowTheNoticeThenPlayTheirSound)
{
    SchedulerRig rig;
    // The coffee entry is enabled last yet fires first: the scheduler goes through coffee, weekly
    // and annual in that order, and by row inside a table.
    rig.enable(TimedTable::Weekly, 2, QStringLiteral("08:05"));
    rig.enable(TimedTable::Weekly, 4, QStringLiteral("08:05"));
    rig.enable(TimedTable::Annual, 7, QStringLiteral("08:05"));
    rig.enable(TimedTable::Coffee, 0, QStringLiteral("08:05"));
    rig.tickAt(day("08:05:00"));

    // Both weekly entries fire in the same tick; each notice comes before its sound.
    ASSERT_EQ(rig.board.shown.size(), 4u);
    // callIndex is 0 for the coffee call and row + 1 for the others: row 2 gives 3.
    const std::pair<NoticeKind, int> expected[] = { { NoticeKind::Break, 0 },
                                                    { NoticeKind::WeeklyCall, 3 },
                                                    { NoticeKind::WeeklyCall, 5 },
                                                    { NoticeKind::AnnualCall, 8 } };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rig.board.shown[i].kind, expected[i].first);
        EXPECT_EQ(rig.board.shown[i].callIndex, expected[i].second);
        // Notice i comes after the i sounds of the calls before it and ahead of its own.
        EXPECT_EQ(rig.board.shown[i].soundsBefore, static_cast<int>(i));
    }
    EXPECT_TRUE(rig.fired(TimedTable::Weekly, 2));
    EXPECT_TRUE(rig.fired(TimedTable::Weekly, 4));
    const QString directory = rig.t.directory.path();
    EXPECT_EQ(rig.t.fakes.sound->playedPaths(),
              QStringList({ directory + QStringLiteral("OTUTOME.WAV"), directory + QStringLiteral("JUSTTIME.WAV"),
                            directory + QStringLiteral("JUSTTIME.WAV"), directory + QStringLiteral("JUSTTIME.WAV") }));
    for (const SoundPlay &play : rig.t.fakes.sound->plays())
        EXPECT_EQ(play.mode, Playback::Sync);
}

TEST(Scheduler, OwnSoundsOffOrVoiceOffShowNoticesSilently)
{
    for (const ServiceFlag flag : { ServiceFlag::OwnSoundFiles, ServiceFlag::VoiceOn }) {
        SchedulerRig rig;
        rig.t.service.setFlag(flag, false);
        rig.enable(TimedTable::Coffee, 0, QStringLiteral("08:05"));
        rig.tickAt(day("08:05:00"));
        EXPECT_EQ(rig.board.shown.size(), 1u);
        EXPECT_TRUE(rig.t.fakes.sound->plays().empty());
    }
}

TEST(Scheduler, SwitchedOffTablesNeitherFireNorReArm)
{
    struct Case {
        ServiceFlag master;
        TimedTable table;
    };
    for (const Case c : { Case { ServiceFlag::CoffeeTimes, TimedTable::Coffee },
                          Case { ServiceFlag::WeeklyCalls, TimedTable::Weekly } }) {
        SchedulerRig rig;
        rig.enable(c.table, 0, QStringLiteral("08:05"));
        rig.enable(c.table, 1, QStringLiteral("08:06"));
        rig.tickAt(day("08:05:00"));
        // Row 0 has fired and would be armed again at 08:06:40; row 1 would fire at 08:06:00. With
        // the table off, neither happens.
        rig.t.service.setFlag(c.master, false);
        rig.tickAt(day("08:06:00"));
        rig.tickAt(day("08:06:40"));
        EXPECT_TRUE(rig.fired(c.table, 0)); // not re-armed while off
        EXPECT_FALSE(rig.fired(c.table, 1));
        EXPECT_EQ(rig.board.shown.size(), 1u);
        rig.t.service.setFlag(c.master, true);
        // Switched on again, the table arms row 0 at once. Row 1 has missed its window, which
        // ended at 08:06:30.
        rig.tickAt(day("08:06:41"));
        EXPECT_FALSE(rig.fired(c.table, 0));
    }
}

TEST(Scheduler, TheExitCheckRunsFirstOnEveryTick)
{
    SchedulerRig rig;
    std::vector<size_t> noticesSeenByExitCheck;
    // The check records how many notices exist when it runs, and returns false so that the tick
    // goes on. In the first tick it sees 0 although the coffee call fires in that same tick; in
    // the second it sees 1.
    rig.scheduler.setExitCheck([&] {
        noticesSeenByExitCheck.push_back(rig.board.shown.size());
        return false;
    });
    rig.enable(TimedTable::Coffee, 0, QStringLiteral("08:05"));
    rig.tickAt(day("08:05:00"));
    rig.tickAt(day("08:05:01"));
    EXPECT_EQ(noticesSeenByExitCheck, (std::vector<size_t> { 0, 1 }));
}

// Plays like the real output: while a synchronous sound plays, the scheduler's timer still fires.
class TimerDuringSound final : public SoundOut {
public:
    // Set after construction, since the scheduler needs a Voice and the Voice needs this output.
    // It must be set before the first play().
    CallScheduler *scheduler = nullptr;
    int plays = 0;
    bool play(const QString &, Playback, MissingFile) override
    {
        ++plays;
        scheduler->tickScheduler();
        return true;
    }
    void stop() override { }
};

TEST(Scheduler, AnAlarmDueWhileSheSpeaksRingsAfterHerSentence)
{
    SchedulerRig rig;
    rig.t.fakes.dialogs->answerNextInputBox(QStringLiteral("07:00"));
    rig.t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
    rig.setNow(QStringLiteral("2024-04-01T06:00:00"));
    rig.alarm.setAlarmInteractive(nullptr);
    rig.t.fakes.sound->setDuringSyncPlay([&](const SoundPlay &play) {
        // The clock reaches 07:00 in the middle of the first voice file. The name check keeps the
        // later sounds from ticking again.
        if (play.path.endsWith(u"HAIT.WAV"))
            rig.tickAt(QStringLiteral("2024-04-01T07:00:00"));
    });
    rig.t.voice.playVoice(QStringLiteral("HAIT.WAV"));
    rig.t.voice.playVoice(QStringLiteral("WAKARI.WAV"));
    // The alarm is due but has not rung: it waits for the event loop, so the second file of the
    // sentence plays first. processEvents() then lets out three rings and the notice, with 2 + 3 =
    // 5 sounds before it.
    EXPECT_TRUE(rig.board.shown.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.t.playedVoices(),
              (QStringList { QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV"), QStringLiteral("T-N.WAV"),
                             QStringLiteral("T-N.WAV"), QStringLiteral("T-N.WAV") }));
    ASSERT_EQ(rig.board.shown.size(), 1u);
    EXPECT_EQ(rig.board.shown[0].soundsBefore, 5);
}

TEST(Scheduler, ATickArrivingDuringASoundIsDropped)
{
    SchedulerRig rig;
    TimerDuringSound sound;
    Voice voice(sound, rig.t.service, rig.t.directory.path());
    CallScheduler scheduler({ rig.t.service, voice, *rig.t.fakes.clock, rig.alarm, rig.board, rig.t.sequence },
                            rig.callIndex);
    sound.scheduler = &scheduler;
    rig.enable(TimedTable::Weekly, 0, QStringLiteral("08:05"));
    rig.setNow(day("08:05:00"));
    scheduler.tickScheduler();
    EXPECT_EQ(sound.plays, 1);
    EXPECT_EQ(rig.board.shown.size(), 1u);
}

TEST(Scheduler, TheAlarmRingsThreeTimesThenShowsItsNoticeOnceADay)
{
    struct Case {
        const char *name;
        const char *answer;
        std::vector<const char *> ticks; // ISO date and time
        int rings;
    };
    // The alarm rings on the first tick at or after its time, even hours later (07:00 on a tick at
    // 09:00), and then not again until the next day. A refused or empty answer leaves it off.
    const Case cases[] = {
        { "at its time",
          "07:00",
          { "2024-04-01T06:59:59.500", "2024-04-01T07:00:00", "2024-04-01T07:00:00.500", "2024-04-01T07:30:00" },
          1 },
        { "set to a time already passed", "07:00", { "2024-04-01T09:00:00", "2024-04-01T09:00:00.500" }, 1 },
        { "each day",
          "07:00",
          { "2024-04-01T07:00:00", "2024-04-01T23:59:59", "2024-04-02T00:00:00", "2024-04-02T06:59:59",
            "2024-04-02T07:00:00" },
          2 },
        { "without its zero", "7:00", { "2024-04-01T07:00:00" }, 1 },
        { "not a time", "25:00", { "2024-04-01T07:00:00", "2024-04-01T23:00:00" }, 0 },
        { "switched off", "", { "2024-04-01T07:00:00" }, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SchedulerRig rig;
        rig.t.fakes.dialogs->answerNextInputBox(QString::fromLatin1(c.answer));
        rig.t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        rig.setNow(QStringLiteral("2024-04-01T06:00:00"));
        rig.alarm.setAlarmInteractive(nullptr);
        for (const char *tick : c.ticks)
            rig.tickAt(QString::fromLatin1(tick));
        ASSERT_EQ(static_cast<int>(rig.board.shown.size()), c.rings);
        for (const auto &shown : rig.board.shown) {
            EXPECT_EQ(shown.kind, NoticeKind::Alarm);
            // Three rings come before a notice, so the count is 3 on the first day and 6 on the
            // second.
            EXPECT_EQ(shown.soundsBefore % 3, 0);
        }
        EXPECT_EQ(rig.t.fakes.sound->playedPaths(),
                  QStringList(3 * c.rings, rig.t.directory.path() + QStringLiteral("T-N.WAV")));
    }
}

TEST(Alarm, AsksWithItsPromptAndKeepsWhatWasTyped)
{
    struct Case {
        const char *name;
        std::vector<const char *> answers;
        const char *offeredLast;
        bool refused; // the last answer was no time
        const char *alarmAfter; // "" when it never rings
    };
    // The offered text is the current time at first (06:42:10 gives "06:42"), the set alarm in
    // hh:mm later ("7:30" becomes "07:30"), and a refused text just as it was typed.
    const Case cases[] = {
        { "first ask offers the current time", { "07:30" }, "06:42", false, "07:30" },
        { "a set alarm is offered again", { "7:30", "07:45" }, "07:30", false, "07:45" },
        { "rejected text is offered again", { "7:3x", "08:00" }, "7:3x", false, "08:00" },
        { "rejected text", { "24:00" }, "06:42", true, "" },
        { "cancel switches it off", { "07:30", "" }, "07:30", false, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        t.fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), QTime(6, 42, 10)));
        AlarmClock alarm(*t.fakes.dialogs, *t.fakes.clock);
        for (const char *answer : c.answers) {
            t.fakes.dialogs->answerNextInputBox(QString::fromLatin1(answer));
            // An empty answer means cancel, which opens no box; an unreadable non-empty one does,
            // and the reply to that box must be queued beforehand.
            if (!TimeText::parseTimeOfDay(QString::fromLatin1(answer)) && *answer)
                t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
            alarm.setAlarmInteractive(nullptr);
        }
        const InputBoxCall &last = t.fakes.dialogs->inputBoxes().back();
        EXPECT_EQ(last.title, QStringLiteral("アラーム 時計"));
        EXPECT_EQ(last.prompt, alarmPrompt());
        EXPECT_EQ(last.defaultText, QString::fromLatin1(c.offeredLast));
        EXPECT_EQ(t.fakes.dialogs->unscriptedCalls(), 0);
        if (c.refused) {
            ASSERT_EQ(t.fakes.dialogs->messageBoxes().size(), 1u);
            EXPECT_EQ(t.fakes.dialogs->messageBoxes()[0].text, QStringLiteral("時間の指定方法が正しくありません。"));
            EXPECT_EQ(t.fakes.dialogs->messageBoxes()[0].style, MessageBoxStyle::Ok);
        }
        EXPECT_EQ(alarm.alarmTime() ? TimeText::hourMinuteText(*alarm.alarmTime()) : QString(),
                  QString::fromLatin1(c.alarmAfter));
    }
}

TEST(Alarm, PromptHasItsLineBreaks)
{
    // The other alarm test compares the prompt with alarmPrompt() itself, so this one fixes the
    // actual text: five CRLF pairs after the heading and four before the last line.
    EXPECT_EQ(alarmPrompt(),
              QStringLiteral("アラーム時間入力\r\n\r\n\r\n\r\n\r\nベルが鳴ります、呼び出しの時間を設定して下さい。"
                             "\r\n\r\n\r\n\r\n時間設定　hh:mm"));
}

TEST(Chime, PlaysAt5957OnceAnHour)
{
    struct Case {
        const char *name;
        std::vector<const char *> ticks; // times of 2024-04-01
        int plays;
    };
    // The chime plays at second 57 of minute 59 and then holds until a tick in minute 00. In the
    // third case no tick falls in 11:00, so 11:59:57 is silent and the count stays 1.
    const Case cases[] = {
        { "twice a second around it", { "10:59:56.500", "10:59:57", "10:59:57.500", "10:59:58" }, 1 },
        { "each hour", { "10:59:57", "11:00:00", "11:59:57", "11:59:57.500" }, 2 },
        { "re-armed only in minute 00", { "10:59:57", "11:30:00", "11:59:57" }, 1 },
        { "not at other seconds", { "10:59:56", "10:59:58", "10:58:57" }, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        HourlyChime chime(t.service, t.voice, *t.fakes.clock);
        for (const char *tick : c.ticks) {
            t.fakes.clock->setNow(QDateTime::fromString(day(tick), Qt::ISODateWithMs));
            chime.tickChime();
        }
        EXPECT_EQ(t.playedVoices(), QStringList(c.plays, QStringLiteral("TIME.WAV")));
        for (const SoundPlay &play : t.fakes.sound->plays())
            EXPECT_EQ(play.mode, Playback::Async);
    }
}

TEST(Chime, KeepsTryingWhileNothingStartsAndStaysSilentWhenOff)
{
    TestContext t;
    HourlyChime chime(t.service, t.voice, *t.fakes.clock);
    const auto tickAt = [&](const char *time) {
        t.fakes.clock->setNow(QDateTime::fromString(day(time), Qt::ISODateWithMs));
        chime.tickChime();
    };
    t.service.setFlag(ServiceFlag::VoiceOn, false);
    tickAt("10:59:57");
    EXPECT_FALSE(chime.played());
    t.service.setFlag(ServiceFlag::VoiceOn, true);
    // The fake now reports that the sound did not start. The attempt is recorded, but played()
    // stays false, so a later tick in that second may try again.
    t.fakes.sound->setResult(false);
    tickAt("10:59:57.500");
    EXPECT_FALSE(chime.played());
    EXPECT_EQ(t.playedVoices().size(), 1);

    // played() is still false here, so the silence at 11:59:57 is due to the flag alone.
    t.service.setFlag(ServiceFlag::HourlyChime, false);
    t.fakes.sound->setResult(true);
    tickAt("11:59:57");
    EXPECT_EQ(t.playedVoices().size(), 1);
}

} // namespace
