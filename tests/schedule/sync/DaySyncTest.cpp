/*
 * Runs the two-way sync between her day files in a temporary folder and a fake calendar server,
 * and checks what each side holds afterwards. A test changes the folder with writeDay or the
 * server with editOnServer, runs syncOnce, and reads both sides back along with the messages
 * gathered in told. The folder, the server and told outlive restart(), which drops only the
 * DaySync, so what a new one knows has to come from the folder or the server. Events of other
 * people are stored under names that are not her days' and are looked for in othersOn.
 */
#include "schedule/sync/DaySync.h"
#include "schedule/sync/SyncTexts.h"
#include "tests/schedule/SchedulePrinters.h"
#include "tests/support/FakeCalendarServer.h"
#include "tests/support/FakeFileSaver.h"
#include "tests/support/TempProgramDir.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QDate day1(2027, 1, 4);
const QDate day2(2027, 1, 5);

// The start goes into DTSTART as it is, so the caller decides on the form; a trailing Z, as in
// 20270104T013000Z, makes it UTC.
QByteArray otherEvent(const QByteArray &uid, const QByteArray &start, const QByteArray &summary)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\nBEGIN:VEVENT\r\nUID:" + uid
        + "\r\nDTSTART:" + start + "\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

class DaySyncTest : public testing::Test {
protected:
    DaySyncTest() { }

    // Her sync with the fake server, made afresh as at a start of the program.
    DaySync &sync()
    {
        if (!m_sync) {
            m_sync = std::make_unique<DaySync>(home.path(), saver, server);
            // Connected as soon as the sync is made, so a message from its very first run is
            // caught too. The list is not cleared by restart(), which lets a test count messages
            // across it.
            QObject::connect(m_sync.get(), &DaySync::told, [this](const QString &message) { told.append(message); });
        }
        return *m_sync;
    }
    void restart()
    {
        m_sync.reset();
        // Makes the next syncOnce() call start() with the account again; syncNow() alone would
        // reach a new DaySync that was never given one.
        m_started = false;
    }

    // Runs one sync to its end.
    void syncOnce()
    {
        // Set up before the sync is started, so that an early end is not missed. A refused sync
        // has to emit synced as well, which the tests with a failing server rely on.
        QSignalSpy ended(&sync(), &DaySync::synced);
        if (!m_started) {
            sync().start({ QUrl(QString::fromLatin1(FakeCalendarServer::collection)), u"her"_qs, {}, {} });
            m_started = true;
        } else {
            sync().syncNow();
        }
        // On a timeout this leaves only the helper: the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(ended.wait(5000));
    }

    void writeDay(QDate date, const QString &text, QDateTime modified = {})
    {
        const DayStore store(home.path(), saver);
        // These style codes differ from the ones editOnServer uses, so a test can tell from the
        // codes which side a day came from.
        ASSERT_TRUE(store.saveDay(date.year(), date.month(), date.day(), { { 4, 7, 3 }, text }).ok());
        // Conflicts are settled by age, and for a local day that is the file's modification time.
        // Without a valid time the file keeps the moment of writing.
        if (modified.isValid()) {
            QFile file(store.dayPath(date.year(), date.month(), date.day()));
            // Setting the time needs an open file, and ReadWrite leaves the text just saved in
            // place where WriteOnly would empty it.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.setFileTime(modified, QFileDevice::FileModificationTime);
        }
    }
    QString dayText(QDate date) const
    {
        // A fresh store reads the folder itself, so the result is what was really written and not
        // something the sync has in memory.
        return DayStore(home.path(), saver).loadDay(date.year(), date.month(), date.day()).text;
    }
    bool dayExists(QDate date) const
    {
        return DayStore(home.path(), saver).hasText(date.year(), date.month(), date.day());
    }

    // Empty in two cases: the server has nothing under the day's name, or what it has does not
    // decode as a day of hers.
    std::optional<DayEntry> serverDay(QDate date) const
    {
        const QString href = FakeCalendarServer::hrefOf(DayEvent::resourceName(date));
        return server.items.contains(href) ? DayEvent::decode(server.items.value(href).data) : std::nullopt;
    }
    void editOnServer(QDate date, const QString &text, QDateTime modified)
    {
        // The 2 and the 3 after the text are the day's two marks, and modified travels inside the
        // event as the age of the server's version.
        DayEntry entry { date, { { 1, 2, 3 }, text }, 2, 3, modified };
        server.store(FakeCalendarServer::hrefOf(DayEvent::resourceName(date)), DayEvent::encode(entry));
    }

    TempProgramDir home;
    // Mutable because DayStore wants a saver it may change, and the const helpers above build one
    // as well.
    mutable FakeFileSaver saver;
    FakeCalendarServer server;
    QStringList told;

private:
    // Destroyed before the folder, the saver and the server it was built with, as it is declared
    // after them.
    std::unique_ptr<DaySync> m_sync;
    bool m_started = false;
};

TEST_F(DaySyncTest, FirstSyncTakesEachSideToTheOther)
{
    writeDay(day1, u"歯医者\n10時"_qs);
    editOnServer(day2, u"出張"_qs, QDateTime::currentDateTimeUtc());
    server.store(FakeCalendarServer::hrefOf(u"phone-1.ics"_qs), otherEvent("phone-1", "20270104T013000Z", "会議"));
    server.store(FakeCalendarServer::hrefOf(u"phone-2.ics"_qs), otherEvent("phone-2", "20270105T013000Z", "昼食"));
    // Making the spy also builds the DaySync, which is not started until syncOnce().
    QSignalSpy othersChanged(&sync(), &DaySync::othersChanged);

    syncOnce();
    // Once for the whole sync: the notice and the reminders look at every event again each time.
    EXPECT_EQ(othersChanged.size(), 1);

    const std::optional<DayEntry> up = serverDay(day1);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->day, (DayText { { 4, 7, 3 }, u"歯医者\n10時"_qs }));
    EXPECT_EQ(dayText(day2), u"出張"_qs);
    EXPECT_EQ(DayStore(home.path(), saver).loadDay(2027, 1, 5).codes, (StyleCodes { 1, 2, 3 }));
    // The month's marks take two characters a day, so the 5th begins at (5 - 1) * 2 = 8, and "23"
    // is the pair editOnServer sent.
    EXPECT_EQ(MarkStore(home.path(), saver).loadMarks(2027, 1).value().mid(8, 2), u"23"_qs);
    // Everyone else's event shows, and never becomes a day file of hers.
    ASSERT_EQ(sync().othersOn(day1).size(), 1);
    EXPECT_EQ(sync().othersOn(day1).first().summary, u"会議"_qs);
    EXPECT_FALSE(DayStore(home.path(), saver).hasText(2027, 1, 3));
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();

    // A second start asks the server for changes only and sends nothing again; the events are known at once.
    restart();
    const int before = server.requests;
    EXPECT_EQ(sync().othersOn(day1).size(), 1);
    syncOnce();
    EXPECT_EQ(server.requests - before, 1);
    // Nothing changed since (the sync token moved with her own writes in the first sync), so nothing is written.
    saver.clearAttempts();
    syncOnce();
    EXPECT_TRUE(saver.attempts().isEmpty()) << saver.attempts().join(u' ').toStdString();
}

TEST_F(DaySyncTest, HerEditGoesOutWithinSecondsWithoutBeingAsked)
{
    writeDay(day1, u"会議"_qs);
    syncOnce();
    // Nothing asks for a sync after this write; the DaySync has to find the changed file by
    // itself. Three look intervals leave room for noticing it and for the sync that follows.
    writeDay(day1, u"会議 変更"_qs);
    QSignalSpy ended(&sync(), &DaySync::synced);
    ASSERT_TRUE(ended.wait(3 * DaySync::localLookMs));
    EXPECT_EQ(serverDay(day1)->day.text, u"会議 変更"_qs);
}

TEST_F(DaySyncTest, AnotherAccountOrNoneForgetsTheOldOnesEventsButNotHerDays)
{
    writeDay(day1, u"歯医者"_qs);
    server.store(FakeCalendarServer::hrefOf(u"phone-1.ics"_qs), otherEvent("phone-1", "20270104T013000Z", "会議"));
    syncOnce();
    ASSERT_EQ(sync().othersOn(day1).size(), 1);

    QSignalSpy othersChanged(&sync(), &DaySync::othersChanged);
    // An empty account stands for none. The events have to be gone when start() returns, as
    // nothing is waited for here.
    sync().start({});
    EXPECT_TRUE(sync().othersOn(day1).isEmpty());
    EXPECT_EQ(othersChanged.size(), 1);
    EXPECT_EQ(dayText(day1), u"歯医者"_qs);
}

TEST_F(DaySyncTest, EditsAndDeletionsOnEitherSideReachTheOther)
{
    writeDay(day1, u"歯医者"_qs);
    writeDay(day2, u"買い物"_qs);
    syncOnce();

    // Each side changes a different day, so both edits simply cross over and no conflict may be
    // told.
    writeDay(day1, u"歯医者 11時"_qs);
    editOnServer(day2, u"買い物 牛乳"_qs, QDateTime::currentDateTimeUtc());
    syncOnce();
    EXPECT_EQ(serverDay(day1)->day.text, u"歯医者 11時"_qs);
    EXPECT_EQ(dayText(day2), u"買い物 牛乳"_qs);

    // A day that both sides had and one side no longer has is a deletion, not a new day to copy
    // back. One sync has to carry one deletion each way.
    DayStore(home.path(), saver).deleteDay(2027, 1, 4);
    server.erase(FakeCalendarServer::hrefOf(DayEvent::resourceName(day2)));
    syncOnce();
    EXPECT_FALSE(serverDay(day1));
    EXPECT_FALSE(dayExists(day2));
    EXPECT_TRUE(server.items.isEmpty());
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
}

struct Conflict {
    const char *name;
    bool localNewer;
};

class BothSidesChanged : public DaySyncTest, public testing::WithParamInterface<Conflict> { };

TEST_P(BothSidesChanged, NewerOnTopOtherBelowTheLineToldOnce)
{
    writeDay(day1, u"会議"_qs);
    syncOnce();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Both times come from the same now and lie ten minutes apart, so which side is newer never
    // depends on how fast the test runs.
    const QDateTime localTime = GetParam().localNewer ? now : now.addSecs(-600);
    const QDateTime remoteTime = GetParam().localNewer ? now.addSecs(-600) : now;
    writeDay(day1, u"会議 ここで"_qs, localTime);
    editOnServer(day1, u"会議 電話で"_qs, remoteTime);

    syncOnce();

    const QString here = u"会議 ここで"_qs;
    const QString there = u"会議 電話で"_qs;
    // The newer text comes first, then the separator on a line of its own, then the older text;
    // both sides must end up with exactly this.
    const QString expected = GetParam().localNewer ? here + u'\n' + SyncTexts::separator + u'\n' + there
                                                   : there + u'\n' + SyncTexts::separator + u'\n' + here;
    EXPECT_EQ(dayText(day1), expected);
    EXPECT_EQ(serverDay(day1)->day.text, expected);
    // The chained arg() calls fill the message's place markers in order of their numbers: year,
    // month, day.
    EXPECT_EQ(told, QStringList { SyncTexts::conflict.arg(2027).arg(1).arg(4) });

    // The merged text now counts as the common state. Were it taken for another change, the next
    // sync would merge it again and the day would grow each time.
    syncOnce();
    EXPECT_EQ(dayText(day1), expected);
    EXPECT_EQ(told.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sync, BothSidesChanged,
                         testing::Values(Conflict { "HersNewer", true }, Conflict { "ServersNewer", false }),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DaySyncTest, AWriteRacedByAnotherClientIsMergedNotLost)
{
    writeDay(day1, u"会議"_qs);
    syncOnce();
    writeDay(day1, u"会議 ここで"_qs);
    // The other client's edit lands just before her write does, after the sync has looked at the
    // server. It is dated ten minutes back, so her text stays on top.
    server.beforeNextPut
        = [this] { editOnServer(day1, u"会議 電話で"_qs, QDateTime::currentDateTimeUtc().addSecs(-600)); };

    // A single sync has to notice the refused write, fetch the other text, merge and write again.
    syncOnce();

    const QString expected = u"会議 ここで"_qs + u'\n' + SyncTexts::separator + u'\n' + u"会議 電話で"_qs;
    EXPECT_EQ(dayText(day1), expected);
    EXPECT_EQ(serverDay(day1)->day.text, expected);
}

TEST_F(DaySyncTest, OfflineEditsGoOutWhenTheServerIsBackToldOnce)
{
    writeDay(day1, u"会議"_qs);
    syncOnce();
    // The DaySync works with this same server object, so the refusal holds from its next request
    // on.
    server.refusal = ServerError::Kind::Unreachable;
    writeDay(day1, u"会議 延期"_qs);
    writeDay(day2, u"新しい予定"_qs);
    syncOnce();
    // The delay doubles with each failed sync: twice firstRetryMs after the first, four times
    // after the second.
    EXPECT_EQ(sync().retryDelay(), 2 * DaySync::firstRetryMs);
    syncOnce();
    EXPECT_EQ(sync().retryDelay(), 4 * DaySync::firstRetryMs);
    EXPECT_EQ(told, QStringList { SyncTexts::unreachable });

    // The edits are found again after a restart: nothing waits in memory only.
    restart();
    server.refusal = ServerError::Kind::None;
    syncOnce();
    EXPECT_EQ(serverDay(day1)->day.text, u"会議 延期"_qs);
    EXPECT_EQ(serverDay(day2)->day.text, u"新しい予定"_qs);
    // Still the one message from before the restart: coming back online tells her nothing.
    EXPECT_EQ(told.size(), 1);
}

struct Failure {
    const char *name;
    ServerError::Kind kind;
    QString message;
};

class FailedSync : public DaySyncTest, public testing::WithParamInterface<Failure> { };

TEST_P(FailedSync, SaysSoOnceAndKeepsHerDays)
{
    writeDay(day1, u"会議"_qs);
    server.refusal = GetParam().kind;
    // Two failures of the same kind in a row must give one message, not two.
    syncOnce();
    syncOnce();
    EXPECT_EQ(told, QStringList { GetParam().message });
    EXPECT_EQ(dayText(day1), u"会議"_qs);
}

INSTANTIATE_TEST_SUITE_P(
    Sync, FailedSync,
    testing::Values(Failure { "WrongPassword", ServerError::Kind::Unauthorized, SyncTexts::unauthorized },
                    Failure { "Down", ServerError::Kind::Unreachable, SyncTexts::unreachable },
                    Failure { "HugeAnswer", ServerError::Kind::TooLarge, SyncTexts::tooLarge },
                    Failure { "PlainHttpElsewhere", ServerError::Kind::InsecureUrl, SyncTexts::insecureUrl }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DaySyncTest, AnUnreadableEventIsSkippedAndToldOnce)
{
    // Two broken events and two syncs still make a single message, and the good event stored below
    // has to arrive despite them.
    server.store(FakeCalendarServer::hrefOf(u"broken.ics"_qs), "<html>garbage</html>");
    server.store(FakeCalendarServer::hrefOf(u"broken-too.ics"_qs), "garbage");
    // A task on the same calendar is no event, and nothing wrong either.
    server.store(FakeCalendarServer::hrefOf(u"task.ics"_qs),
                 "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\n"
                 "UID:t\r\nSUMMARY:買う\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    server.store(FakeCalendarServer::hrefOf(u"phone-1.ics"_qs), otherEvent("phone-1", "20270104T013000Z", "会議"));
    syncOnce();
    syncOnce();
    EXPECT_EQ(told, QStringList { SyncTexts::malformed });
    EXPECT_EQ(sync().othersOn(day1).size(), 1);
}

TEST_F(DaySyncTest, AFailedDayFileWriteKeepsTheOldFileAndTriesAgain)
{
    writeDay(day1, u"会議"_qs);
    syncOnce();
    editOnServer(day1, u"会議 変更"_qs, QDateTime::currentDateTimeUtc());
    // Only the saving of this one day file fails, as on a full disk; day files are named by year,
    // month and day.
    saver.failSave(u"20270104.DAY"_qs, ENOSPC);
    syncOnce();
    EXPECT_EQ(dayText(day1), u"会議"_qs);
    EXPECT_EQ(told, QStringList { SyncTexts::saveFailed.arg(2027).arg(1).arg(4) });
    // The server kept its text: the failed write did not count as her edit.
    EXPECT_EQ(serverDay(day1)->day.text, u"会議 変更"_qs);
}

} // namespace
