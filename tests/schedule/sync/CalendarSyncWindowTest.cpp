/*
 * Works the calendar sync settings window and the schedule windows with simulated keys and clicks,
 * against fake calendar servers and a fake secret store. The CalendarSync is built on the first
 * call of sync(), so a test can first put its settings, passwords or refusal in place and then
 * open a window or start a sync. Results are read from the status label, the settings, the secret
 * store, the notice, the calendar window and the day file. Connections and syncs may end later
 * than the call that starts them, so the tests wait for a signal or for the test button before
 * they look.
 */
#include "schedule/sync/CalendarSyncWindow.h"
#include "schedule/ScheduleCalendar.h"
#include "schedule/TodayNotice.h"
#include "schedule/sync/CalendarSync.h"
#include "schedule/sync/SyncSettings.h"
#include "schedule/sync/SyncTexts.h"
#include "tests/support/FakeCalendarServer.h"
#include "tests/support/FakeSecrets.h"
#include "tests/support/TestContext.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString password = QStringLiteral("s3cret-pass");
const QString collection = QString::fromLatin1(FakeCalendarServer::collection);

class CalendarSyncWindowTest : public testing::Test {
protected:
    CalendarSyncWindowTest()
    {
        auto fakeSecrets = std::make_unique<FakeSecrets>();
        // The raw pointer has to be taken before the move leaves fakeSecrets empty; ports takes
        // over the object, and the tests look into it through this pointer.
        secrets = fakeSecrets.get();
        ports.secrets = std::move(fakeSecrets);
        // Every connection the program makes is a fake that answers as `refusal` and `certificate` say.
        ports.makeServer = [this] {
            auto server = std::make_unique<FakeCalendarServer>();
            // Copied at the moment the server is made: a test sets both before the connection is
            // opened, and a later change reaches only servers made after it.
            server->refusal = refusal;
            server->certificate = certificate;
            server->store(FakeCalendarServer::hrefOf(u"phone.ics"_qs), phoneEvent);
            // The caller owns the server. The list keeps plain pointers in the order of creation,
            // for tests that check which account a connection was given.
            servers.append(server.get());
            return server;
        };
        // The clock stands on the day of phoneEvent, two and a half hours before its start, so the
        // event belongs to today's notice.
        t.fakes.clock->setNow({ QDate(2027, 1, 4), QTime(8, 0) });
    }

    CalendarSync &sync()
    {
        // Built on first use and then kept, so whatever a test wrote to the settings or the secret
        // store before is already there when the constructor runs.
        if (!m_sync)
            m_sync = std::make_unique<CalendarSync>(t.context, ports);
        return *m_sync;
    }

    CalendarSyncWindow *openWindow()
    {
        auto *window = new CalendarSyncWindow(sync(), *t.fakes.dialogs);
        window->show();
        return window;
    }

    void testConnection(CalendarSyncWindow *window)
    {
        // The button being enabled again counts as the end of the connection test; the status
        // label is read only after that.
        QTest::mouseClick(window->testButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([window] { return window->testButton()->isEnabled(); }, 5000));
    }

    // DTSTART has neither a Z nor a time zone, so it is a local time and shows as 10:30 wherever
    // the test runs.
    QByteArray phoneEvent = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\nBEGIN:VEVENT\r\nUID:phone-1\r\n"
                            "DTSTART:20270104T103000\r\nSUMMARY:会議\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    TestContext t;
    CalendarPorts ports;
    FakeSecrets *secrets = nullptr;
    QList<FakeCalendarServer *> servers;
    ServerError::Kind refusal = ServerError::Kind::None;
    QByteArray certificate;

private:
    // Declared last and so destroyed first, while the context and the ports it was built with
    // still exist.
    std::unique_ptr<CalendarSync> m_sync;
};

TEST_F(CalendarSyncWindowTest, TestsTheConnectionAndKeepsThePasswordInTheSecretStoreOnly)
{
    CalendarSyncWindow *window = openWindow();
    EXPECT_EQ(window->windowTitle(), u"カレンダー同期"_qs);
    QTest::keyClicks(window->urlField(), u"https://calendar.test/"_qs);
    QTest::keyClicks(window->userField(), u"her"_qs);
    QTest::keyClicks(window->passwordField(), password);
    EXPECT_EQ(window->passwordField()->echoMode(), QLineEdit::Password);

    testConnection(window);
    // The server's root led to its first calendar, which the URL now names.
    EXPECT_EQ(window->status()->text(), SyncTexts::connected.arg(collection));
    EXPECT_EQ(window->urlField()->text(), collection);
    EXPECT_EQ(servers.last()->account.password, password);

    // Without this check, a window that had already closed by itself would pass for one that
    // Return closed.
    ASSERT_TRUE(window->isVisible());
    QTest::keyClick(window->urlField(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(t.settings.read(SyncKeys::url), collection);
    EXPECT_EQ(t.settings.read(SyncKeys::user), u"her"_qs);
    // The secret is filed under user@URL with the URL the connection test found, not the server
    // root that was typed.
    EXPECT_EQ(secrets->passwords.value(u"her@"_qs + collection), password);
    // The settings are written out so that the raw bytes can be searched. Finding the section
    // first shows that the password is absent from a file that really holds the sync settings.
    ASSERT_TRUE(t.settings.save().ok());
    QFile file(t.settings.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.contains("[CalDAV]")) << saved.constData();
    EXPECT_FALSE(saved.contains(password.toUtf8()));
}

struct Refused {
    // Becomes the last part of the test's name, so GoogleTest wants it unique and made of letters,
    // digits and underscores only.
    const char *name;
    ServerError::Kind kind;
    QString status;
};

class RefusedConnection : public CalendarSyncWindowTest, public testing::WithParamInterface<Refused> { };

TEST_P(RefusedConnection, SaysWhy)
{
    // Has to come before the connection test, since the fake server takes its refusal over when it
    // is made.
    refusal = GetParam().kind;
    CalendarSyncWindow *window = openWindow();
    QTest::keyClicks(window->urlField(), collection);
    testConnection(window);
    EXPECT_EQ(window->status()->text(), GetParam().status);
    window->close();
}

INSTANTIATE_TEST_SUITE_P(
    Window, RefusedConnection,
    testing::Values(Refused { "WrongPassword", ServerError::Kind::Unauthorized, SyncTexts::unauthorized },
                    Refused { "Down", ServerError::Kind::Unreachable, SyncTexts::unreachable },
                    Refused { "PlainHttpElsewhere", ServerError::Kind::InsecureUrl, SyncTexts::insecureUrl }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CalendarSyncWindowTest, ASelfSignedCertificateIsTrustedOnlyWhenAccepted)
{
    refusal = ServerError::Kind::Certificate;
    certificate = QByteArray::fromHex("a1b2c3");
    CalendarSyncWindow *window = openWindow();
    QTest::keyClicks(window->urlField(), collection);

    // The answer is queued ahead of the click because the question comes up while the connection
    // is being tested.
    t.fakes.dialogs->answerNextMessageBox(DialogResult::No);
    testConnection(window);
    EXPECT_EQ(window->status()->text(), SyncTexts::certificate);

    t.fakes.dialogs->answerNextMessageBox(DialogResult::Yes);
    testConnection(window);
    // Two boxes for two attempts: the No was not remembered, so the second attempt asked again.
    ASSERT_EQ(t.fakes.dialogs->messageBoxes().size(), 2u);
    // The user sees the bytes a1 b2 c3 as upper-case pairs with colons, while the settings below
    // hold the same bytes as plain lower-case hex.
    EXPECT_TRUE(t.fakes.dialogs->messageBoxes().back().text.contains(u"A1:B2:C3"_qs));
    EXPECT_EQ(window->status()->text(), SyncTexts::connected.arg(collection));
    QTest::keyClick(window->urlField(), Qt::Key_Return);
    EXPECT_EQ(t.settings.read(SyncKeys::certificate), u"a1b2c3"_qs);
}

TEST_F(CalendarSyncWindowTest, StartsWithTheStoredPasswordAndShowsOthersInTodaysNotice)
{
    // Account and password are stored before the connect call below builds the CalendarSync
    // through its first sync().
    t.settings.write(SyncKeys::url, collection);
    t.settings.write(SyncKeys::user, u"her"_qs);
    secrets->passwords.insert(u"her@"_qs + collection, password);
    QWidget her;
    ScheduleCalendar schedule(t.context, her);
    schedule.setExtras({ [this](QDate date) { return sync().linesOn(date); }, {} });
    QObject::connect(&sync(), &CalendarSync::othersChanged, [&schedule] { schedule.othersChanged(); });
    ASSERT_TRUE(DayStore(t.directory.path(), *t.fakes.files).saveDay(2027, 1, 4, { {}, u"歯医者"_qs }).ok());

    schedule.showTodayNotice();
    auto *text = schedule.notice()->findChild<QPlainTextEdit *>(u"noticeText"_qs);
    EXPECT_EQ(text->toPlainText(), u"歯医者"_qs);

    // The spy is set up before start(), so the signal can't slip by unseen.
    QSignalSpy synced(&sync().sync(), &DaySync::synced);
    sync().start();
    ASSERT_TRUE(synced.wait(5000));
    EXPECT_EQ(servers.first()->account.password, password);
    // The first sync brings the phone's event into the open notice, below her text; her day file is hers alone.
    EXPECT_EQ(text->toPlainText(), u"歯医者\n\n10:30 会議"_qs);
    EXPECT_EQ(DayStore(t.directory.path(), *t.fakes.files).loadDay(2027, 1, 4).text, u"歯医者"_qs);
}

TEST_F(CalendarSyncWindowTest, ASyncShowsOthersInTheOpenCalendarAndNeverInHerDayFile)
{
    t.settings.write(SyncKeys::url, collection);
    QWidget her;
    ScheduleCalendar schedule(t.context, her);
    schedule.setExtras({ [this](QDate date) { return sync().linesOn(date); }, {} });
    QObject::connect(&sync(), &CalendarSync::othersChanged, [&schedule] { schedule.othersChanged(); });
    ASSERT_TRUE(DayStore(t.directory.path(), *t.fakes.files).saveDay(2027, 1, 4, { {}, u"歯医者"_qs }).ok());
    schedule.openCalendar();
    auto *lines = schedule.calendar()->findChild<QPlainTextEdit *>(u"othersLines"_qs);
    auto *text = schedule.calendar()->findChild<QPlainTextEdit *>(u"dayText"_qs);
    ASSERT_TRUE(lines && text);
    // With no events from others yet, their field stays hidden; the sync has to bring it up in a
    // calendar that is already open.
    EXPECT_FALSE(lines->isVisible());

    QSignalSpy synced(&sync().sync(), &DaySync::synced);
    sync().start();
    ASSERT_TRUE(synced.wait(5000));
    EXPECT_TRUE(lines->isVisible());
    EXPECT_EQ(lines->toPlainText(), u"10:30 会議"_qs);
    EXPECT_EQ(text->toPlainText(), u"歯医者"_qs);
    QAccessibleInterface *days
        = QAccessible::queryAccessibleInterface(schedule.calendar()->findChild<QWidget *>(u"grid"_qs));
    // Children count from 0 at the first of the month, so child 3 is the 4th. Its name tells a
    // screen reader both that she has an entry and how many events others have.
    EXPECT_EQ(days->child(3)->text(QAccessible::Name), u"1月4日 月曜日 予定あり 他の予定 1件"_qs);

    // The day file is read once more after closing, so that others' lines written back along with
    // her text would be noticed.
    QTest::mouseClick(schedule.calendar()->findChild<QPushButton *>(u"closeButton"_qs), Qt::LeftButton);
    EXPECT_EQ(DayStore(t.directory.path(), *t.fakes.files).loadDay(2027, 1, 4).text, u"歯医者"_qs);
}

TEST_F(CalendarSyncWindowTest, TheCalendarWindowsMenuHoldsTheSyncItemsWithTheirKeys)
{
    QWidget her;
    ScheduleCalendar schedule(t.context, her);
    QStringList picked;
    // Each menu item is a text, a shortcut and a callback; the import item goes without a
    // shortcut.
    schedule.setExtras({ {},
                         { { SyncTexts::menuItem, calendarSyncShortcut(), [&picked] { picked.append(u"sync"_qs); } },
                           { SyncTexts::importItem, {}, [&picked] { picked.append(u"import"_qs); } } } });
    schedule.openCalendar();
    QWidget *calendar = schedule.calendar();
    ASSERT_TRUE(calendar);
    // With this policy Qt builds the context menu from the widget's own actions, so checking
    // actions() checks the menu.
    EXPECT_EQ(calendar->contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(calendar->actions().size(), 2);
    EXPECT_EQ(calendar->actions().at(1)->text(), SyncTexts::importItem);
    // Qt delivers shortcuts to the active window only, so the key press has to wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(calendar));
    QTest::keyClick(calendar, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    calendar->actions().at(1)->trigger();
    EXPECT_EQ(picked, (QStringList { u"sync"_qs, u"import"_qs }));
    schedule.closeWindows();
}

} // namespace
