/*
 * Checks when reminders for other people's events are given, with a fake clock that is set by
 * hand. The fixture fills a DaySync from a fake server and hands its events to an EventReminders;
 * remindersAt() then sets the clock, calls tick() and returns what was given. Without a setting of
 * its own a test sees a lead of five minutes.
 */
#include "schedule/sync/EventReminders.h"
#include "schedule/sync/DaySync.h"
#include "tests/support/FakeCalendarServer.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeFileSaver.h"
#include "tests/support/TempProgramDir.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The test runs with TZ=Asia/Tokyo: 01:30Z is 10:30 there.
const QByteArray meetings = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\n"
                            "BEGIN:VEVENT\r\nUID:daily\r\nDTSTART:20270104T013000Z\r\nRRULE:FREQ=DAILY\r\n"
                            "SUMMARY:会議\r\nEND:VEVENT\r\n"
                            "BEGIN:VEVENT\r\nUID:holiday\r\nDTSTART;VALUE=DATE:20270104\r\nSUMMARY:祝日\r\n"
                            "END:VEVENT\r\nEND:VCALENDAR\r\n";

QDateTime at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2027, 1, day), QTime(hour, minute, second));
}

class EventRemindersTest : public testing::Test {
protected:
    EventRemindersTest()
    {
        server.store(FakeCalendarServer::hrefOf(QStringLiteral("daily.ics")), meetings);
        restart();
    }

    // As at a start of the program: the sync's state is read again from her folder.
    void restart()
    {
        // The reminders hold a reference to the old sync, so they have to go before it is
        // replaced.
        reminders.reset();
        sync = std::make_unique<DaySync>(home.path(), saver, server);
        QSignalSpy ended(sync.get(), &DaySync::synced);
        sync->start({ QUrl(QString::fromLatin1(FakeCalendarServer::collection)), QStringLiteral("her"), {}, {} });
        ASSERT_TRUE(ended.wait(5000));
        reminders = std::make_unique<EventReminders>(
            [this](QDate from, QDate to) { return sync->othersBetween(from, to); }, *sync, clock);
        // The gate reads allowed each time it is asked, so a test can switch it between ticks.
        reminders->setGate([this] { return allowed; });
        QObject::connect(reminders.get(), &EventReminders::remind,
                         [this](const Occurrence &o) { given.append(o.start.toString(u"d HH:mm "_qs) + o.summary); });
    }

    // The reminders given while the clock reads each of `times` in turn.
    QStringList remindersAt(std::initializer_list<QDateTime> times)
    {
        // Each call returns only its own reminders, as day, start time and summary, for example "4
        // 10:30 会議".
        given.clear();
        for (const QDateTime &time : times) {
            clock.setNow(time);
            reminders->tick();
        }
        return given;
    }

    TempProgramDir home;
    FakeFileSaver saver;
    FakeCalendarServer server;
    FakeClock clock;
    std::unique_ptr<DaySync> sync;
    std::unique_ptr<EventReminders> reminders;
    QStringList given;
    bool allowed = true;
};

TEST_F(EventRemindersTest, ATimedEventIsRemindedAtItsMinuteOnceEvenAcrossARestart)
{
    // 10:30 less five minutes is 10:25: a second earlier is too soon, 10:25 gives the reminder,
    // and the two later ticks must not repeat it.
    EXPECT_EQ(remindersAt({ at(4, 10, 24, 59), at(4, 10, 25), at(4, 10, 26), at(4, 10, 29, 59) }),
              QStringList { u"4 10:30 会議"_qs });
    restart();
    // 10:27 is still between the reminder time and the start, so only the memory of the earlier
    // one keeps it quiet.
    EXPECT_EQ(remindersAt({ at(4, 10, 27) }), QStringList {});
    // The next day's occurrence is one of its own.
    EXPECT_EQ(remindersAt({ at(5, 10, 25, 4) }), QStringList { u"5 10:30 会議"_qs });
}

TEST_F(EventRemindersTest, NoneWhileHeldBackOrSwitchedOffOrAfterTheStart)
{
    allowed = false;
    EXPECT_EQ(remindersAt({ at(4, 10, 25) }), QStringList {});
    allowed = true;
    // At 10:30 the event has begun, so the reminder that was held back is dropped and not made up
    // for.
    EXPECT_EQ(remindersAt({ at(4, 10, 30), at(4, 10, 31) }), QStringList {});

    // A lead of 0 switches reminders off; it does not mean a reminder at the start itself.
    reminders->setLeadMinutes(0);
    EXPECT_EQ(remindersAt({ at(5, 10, 25), at(5, 10, 29) }), QStringList {});
    reminders->setLeadMinutes(15);
    // With 15 minutes the reminder moves to 10:15, so 10:14 gives nothing.
    EXPECT_EQ(remindersAt({ at(6, 10, 14), at(6, 10, 15) }), QStringList { u"6 10:30 会議"_qs });
}

} // namespace
