/*
 * Runs the sync code against real calendar servers on this computer and checks both what reaches
 * the server and what ends up in the day files. The fixture starts a fresh server for each test,
 * and the suite runs once for each server kind. Answers come through callbacks and signals, so
 * answerOf() and syncOnce() run the event loop until one arrives or 20 seconds pass. Changes made
 * elsewhere come from a second HttpCalendarServer or a second DaySync with a directory of its own.
 * The last test starts no server and checks which URLs the client accepts.
 */
#include "LocalDavServer.h"
#include "platform/ports/HttpCalendarServer.h"
#include "platform/ports/KeychainSecrets.h"
#include "schedule/sync/DaySync.h"
#include "schedule/sync/SyncTexts.h"
#include "tests/support/FakeFileSaver.h"
#include "tests/support/TempProgramDir.h"

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString user = QStringLiteral("her");
// Searched for in the files under the program directory later on, so it has to be a text that
// would not turn up there by chance.
const QString password = QStringLiteral("n0t-in-any-file");
const QDate day1(2027, 1, 4);

// Turns a callback into a return value. The callback's arguments fill Result in order, so the
// fields of a Result struct must stand in the order of the callback's parameters. After a timeout
// the failure is recorded and the test goes on with a default Result.
template<typename Result, typename Call> Result answerOf(Call call)
{
    std::optional<Result> result;
    call([&result](auto... values) { result = Result { values... }; });
    EXPECT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, 20000));
    return result.value_or(Result {});
}

struct Discovered {
    QUrl collection;
    ServerError error;
};

struct Written {
    QByteArray etag;
    ServerError error;
};

class RealServerSyncTest : public testing::TestWithParam<LocalDavServer::Kind> {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no test runs against a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE(dav.start()); }
    // Xandikos leaves logins to a proxy in front of it.
    bool checksPasswords() const { return GetParam() == LocalDavServer::Kind::Radicale; }

    CalendarAccount account(const QString &secret = password) const { return { dav.collection(), user, secret, {} }; }

    // Another client of the same calendar: a phone, another computer.
    void putFromElsewhere(const QString &name, const QByteArray &data)
    {
        HttpCalendarServer phone;
        phone.setAccount(account());
        // The ETag is left empty because the callers put names that the calendar does not hold
        // yet.
        const Written written = answerOf<Written>(
            [&](auto done) { phone.put(dav.collection().resolved(QUrl(name)).toString(), data, {}, done); });
        ASSERT_TRUE(written.error.ok()) << written.error.status;
    }

    void syncOnce()
    {
        // The spy is there before the sync begins, so a quick end cannot be missed. The first call
        // hands over the account, later ones only ask for another round. The ASSERT at the end
        // leaves this function alone: the test body goes on after a timeout.
        QSignalSpy ended(&sync, &DaySync::synced);
        if (!started) {
            sync.start(account());
            started = true;
        } else {
            sync.syncNow();
        }
        ASSERT_TRUE(ended.wait(20000));
    }

    DayText dayText(QDate date) const
    {
        // A new DayStore for each call reads the directory afresh instead of relying on one that
        // was there before the sync.
        return DayStore(home.path(), saver).loadDay(date.year(), date.month(), date.day());
    }
    void writeDay(QDate date, const QString &text)
    {
        ASSERT_TRUE(
            DayStore(home.path(), saver).saveDay(date.year(), date.month(), date.day(), { { 4, 2, 0 }, text }).ok());
    }
    // Reads the day with a client of its own, apart from the one under test. Any error gives
    // nullopt, not just a missing resource, and so does an event that decode() refuses.
    std::optional<DayEntry> serverDay(QDate date)
    {
        HttpCalendarServer reader;
        reader.setAccount(account());
        struct Got {
            QByteArray data;
            QByteArray etag;
            ServerError error;
        };
        const Got got = answerOf<Got>([&](auto done) {
            reader.get(dav.collection().resolved(QUrl(DayEvent::resourceName(date))).toString(), done);
        });
        return got.error.ok() ? DayEvent::decode(got.data) : std::nullopt;
    }

    // The order matters: sync is built from home, saver and server, so it is declared after them
    // and destroyed before them. saver is mutable so that the const dayText() can pass it to a
    // DayStore.
    LocalDavServer dav { GetParam(), user, password };
    TempProgramDir home;
    mutable FakeFileSaver saver;
    HttpCalendarServer server;
    DaySync sync { home.path(), saver, server };
    bool started = false;
};

// Only the server's root is given, and discovery has to find the calendar below it. The second
// half, with a wrong password, makes sense only where logins are checked.
TEST_P(RealServerSyncTest, FindsTheCalendarFromTheServersRoot)
{
    CalendarAccount root = account();
    root.url = dav.root();
    server.setAccount(root);
    const Discovered found = answerOf<Discovered>([&](auto done) { server.discover(done); });
    EXPECT_TRUE(found.error.ok()) << found.error.status;
    EXPECT_EQ(found.collection, dav.collection());
    if (!checksPasswords())
        return;

    server.setAccount(account(QStringLiteral("wrong")));
    const Discovered refused = answerOf<Discovered>([&](auto done) { server.discover(done); });
    EXPECT_EQ(refused.error.kind, ServerError::Kind::Unauthorized);
}

TEST_P(RealServerSyncTest, DaysGoBothWaysWithEditsConflictsAndDeletions)
{
    writeDay(day1, QStringLiteral("歯医者\n10時"));
    // Put there before the first sync, so that one round has to send one day up and bring another
    // down.
    putFromElsewhere(
        DayEvent::resourceName(day1.addDays(1)),
        DayEvent::encode(
            { day1.addDays(1), { { 1, 2, 3 }, QStringLiteral("出張") }, 3, 2, QDateTime::currentDateTimeUtc() }));
    syncOnce();
    ASSERT_TRUE(serverDay(day1));
    EXPECT_EQ(serverDay(day1)->day, (DayText { { 4, 2, 0 }, QStringLiteral("歯医者\n10時") }));
    EXPECT_EQ(dayText(day1.addDays(1)), (DayText { { 1, 2, 3 }, QStringLiteral("出張") }));

    // Her edit goes up with the ETag it replaces; a second computer's edit of the same day comes down.
    writeDay(day1, QStringLiteral("歯医者 11時"));
    syncOnce();
    EXPECT_EQ(serverDay(day1)->day.text, QStringLiteral("歯医者 11時"));
    {
        HttpCalendarServer elsewhere;
        elsewhere.setAccount(account());
        TempProgramDir otherHome;
        // The second computer starts with an empty directory, so its first round must bring her
        // text down before it can edit it.
        FakeFileSaver otherSaver;
        DaySync other(otherHome.path(), otherSaver, elsewhere);
        QSignalSpy ended(&other, &DaySync::synced);
        other.start(account());
        ASSERT_TRUE(ended.wait(20000));
        EXPECT_EQ(DayStore(otherHome.path(), otherSaver).loadDay(2027, 1, 4).text, QStringLiteral("歯医者 11時"));
        ASSERT_TRUE(DayStore(otherHome.path(), otherSaver)
                        .saveDay(2027, 1, 4, { { 4, 2, 0 }, QStringLiteral("歯医者 キャンセル") })
                        .ok());
        other.syncNow();
        ASSERT_TRUE(ended.wait(20000));
    }
    syncOnce();
    EXPECT_EQ(dayText(day1).text, QStringLiteral("歯医者 キャンセル"));

    // Both sides changed: hers is the newer, the other computer's text is kept below the line, on both sides.
    {
        HttpCalendarServer elsewhere;
        TempProgramDir otherHome;
        FakeFileSaver otherSaver;
        DaySync other(otherHome.path(), otherSaver, elsewhere);
        QSignalSpy ended(&other, &DaySync::synced);
        other.start(account());
        ASSERT_TRUE(ended.wait(20000));
        ASSERT_TRUE(DayStore(otherHome.path(), otherSaver)
                        .saveDay(2027, 1, 4, { { 4, 2, 0 }, QStringLiteral("歯医者 金曜に") })
                        .ok());
        other.syncNow();
        ASSERT_TRUE(ended.wait(20000));
    }
    // Written after the other computer has sent its text and before her next round, so that round
    // finds the day changed on both sides since her last sync.
    writeDay(day1, QStringLiteral("歯医者 木曜に"));
    syncOnce();
    const QString merged = QStringLiteral("歯医者 木曜に\n") + SyncTexts::separator + QStringLiteral("\n歯医者 金曜に");
    EXPECT_EQ(dayText(day1).text, merged);
    EXPECT_EQ(serverDay(day1)->day.text, merged);

    // This day came from elsewhere in the first round; deleting it here must remove it from the
    // server too.
    DayStore(home.path(), saver).deleteDay(2027, 1, 5);
    syncOnce();
    EXPECT_FALSE(serverDay(day1.addDays(1)));
}

// The event starts at 09:30 in Berlin, which is UTC+1 in January, hence 08:30 UTC. COUNT=3 ends it
// after 4, 5 and 6 January, although the range asked for runs to the 9th.
TEST_P(RealServerSyncTest, EveryoneElsesRecurringEventInItsZoneShowsOnItsDays)
{
    putFromElsewhere(QStringLiteral("standup.ics"),
                     "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\n"
                     "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\n"
                     "TZOFFSETTO:+0100\r\nDTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                     "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
                     "DTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
                     "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:standup@phone\r\nDTSTAMP:20270101T000000Z\r\n"
                     "DTSTART;TZID=Europe/Berlin:20270104T093000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"
                     "SUMMARY:朝会\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    syncOnce();
    const QList<Occurrence> found = sync.othersBetween(day1, day1.addDays(5));
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found.at(0).start.toUTC(), QDateTime(day1, QTime(8, 30), Qt::UTC));
    EXPECT_EQ(found.at(2).start.toUTC(), QDateTime(day1.addDays(2), QTime(8, 30), Qt::UTC));
    EXPECT_EQ(found.at(0).summary, QStringLiteral("朝会"));
    // Never a day file of hers.
    EXPECT_TRUE(dayText(day1).text.isEmpty());
}

TEST_P(RealServerSyncTest, AStoppedServerIsToldOnceAndHerEditsWaitForIt)
{
    writeDay(day1, QStringLiteral("会議"));
    syncOnce();
    QStringList told;
    QObject::connect(&sync, &DaySync::told, [&told](const QString &message) { told.append(message); });

    dav.stop();
    writeDay(day1, QStringLiteral("会議 延期"));
    // Two rounds fail in a row, yet the message may come only once. synced has to be emitted for a
    // failed round as well, or syncOnce() would time out.
    syncOnce();
    syncOnce();
    EXPECT_EQ(told, QStringList { SyncTexts::unreachable });

    // sync still holds the account from its first start, so the server must come back under the
    // same URL for the waiting edit to reach it.
    ASSERT_TRUE(dav.start());
    syncOnce();
    EXPECT_EQ(serverDay(day1)->day.text, QStringLiteral("会議 延期"));
}

TEST_P(RealServerSyncTest, AWrongPasswordIsToldAndNothingIsLost)
{
    if (!checksPasswords())
        GTEST_SKIP() << "no logins";
    QStringList told;
    // Connected before the start, so that a message from the very first round is caught.
    QObject::connect(&sync, &DaySync::told, [&told](const QString &message) { told.append(message); });
    writeDay(day1, QStringLiteral("会議"));
    QSignalSpy ended(&sync, &DaySync::synced);
    sync.start(account(QStringLiteral("wrong")));
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_EQ(told, QStringList { SyncTexts::unauthorized });
    EXPECT_EQ(dayText(day1).text, QStringLiteral("会議"));
}

// Writes the password to the secret store, reads it back and logs in with what was read. After a
// round that has really sent a day, it looks through the files below the program directory, hidden
// ones included, for the password's bytes.
TEST_P(RealServerSyncTest, ThePasswordLivesInTheSecretStoreOnly)
{
    if (!checksPasswords())
        GTEST_SKIP() << "no logins";
    KeychainSecrets secrets;
    const bool stored = answerOf<std::tuple<bool>>(
                            [&](auto done) { secrets.writePassword(QStringLiteral("test-account"), password, done); })
        == std::tuple { true };
    ASSERT_TRUE(stored);
    const QString read = std::get<0>(
        answerOf<std::tuple<QString>>([&](auto done) { secrets.readPassword(QStringLiteral("test-account"), done); }));
    EXPECT_EQ(read, password);

    writeDay(day1, QStringLiteral("会議"));
    QSignalSpy ended(&sync, &DaySync::synced);
    sync.start(account(read));
    ASSERT_TRUE(ended.wait(20000));
    ASSERT_TRUE(serverDay(day1));
    for (QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(password.toUtf8())) << file.fileName().toStdString();
    }
}

// The token is one the server never gave out. The client must come back with the whole listing and
// no error, and that listing holds just the one event put here.
TEST_P(RealServerSyncTest, AForgottenSyncTokenGivesTheWholeListing)
{
    putFromElsewhere(QStringLiteral("one.ics"),
                     "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//EN\r\nBEGIN:VEVENT\r\n"
                     "UID:one\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270104T010000Z\r\n"
                     "SUMMARY:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    server.setAccount(account());
    struct Listed {
        CollectionChanges changes;
        ServerError error;
    };
    const Listed listed = answerOf<Listed>(
        [&](auto done) { server.listChanges(dav.collection(), "http://dav.org/ns/sync/bogus", done); });
    EXPECT_TRUE(listed.error.ok());
    EXPECT_TRUE(listed.changes.fullListing);
    ASSERT_EQ(listed.changes.changed.size(), 1);
    EXPECT_EQ(listed.changes.changed.first().href, dav.collection().resolved(QUrl(u"one.ics"_qs)).toString());
}

INSTANTIATE_TEST_SUITE_P(Servers, RealServerSyncTest,
                         testing::Values(LocalDavServer::Kind::Radicale, LocalDavServer::Kind::Xandikos),
                         [](const auto &info) {
                             return info.param == LocalDavServer::Kind::Radicale ? "Radicale" : "Xandikos";
                         });

struct UrlCase {
    const char *url;
    bool safe;
};

TEST(HttpCalendarServer, PlainHttpOnlyToThisComputer)
{
    for (const UrlCase &c :
         { UrlCase { "https://cloud.example.org/remote.php/dav/", true }, UrlCase { "http://127.0.0.1:5232/", true },
           UrlCase { "http://[::1]:5232/", true }, UrlCase { "http://localhost/", true },
           UrlCase { "http://192.168.1.2:5232/", false }, UrlCase { "http://cloud.example.org/", false },
           UrlCase { "ftp://127.0.0.1/", false }, UrlCase { "https://", false } })
        EXPECT_EQ(HttpCalendarServer::isSafeUrl(QUrl(QString::fromLatin1(c.url))), c.safe) << c.url;

    HttpCalendarServer server;
    server.setAccount({ QUrl(QStringLiteral("http://cloud.example.org/")), user, password, {} });
    const Discovered refused = answerOf<Discovered>([&](auto done) { server.discover(done); });
    EXPECT_EQ(refused.error.kind, ServerError::Kind::InsecureUrl);
}

} // namespace
