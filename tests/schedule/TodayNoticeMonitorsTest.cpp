// Two monitors side by side, the right one shorter: today's notice opens in the middle of the monitor she is on,
// or of the primary monitor while she is hidden.
#include "schedule/ScheduleCalendar.h"
#include "schedule/TodayNotice.h"
#include "tests/support/TestContext.h"
#include "tests/support/TwoMonitors.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// Each data row puts her window in one state, writes a day file for the fake clock's date and
// checks where the notice lands. Her window has to be placed before showTodayNotice runs, because
// her monitor decides where the notice goes.
class TodayNoticeMonitorsTest : public QObject {
    Q_OBJECT

private slots:
    void opensInTheMiddleOfHerMonitor_data()
    {
        QTest::addColumn<bool>("herWindowShown");
        QTest::addColumn<int>("monitor");
        QTest::newRow("on the right") << true << 1;
        QTest::newRow("hidden") << false << 0;
    }
    void opensInTheMiddleOfHerMonitor()
    {
        QFETCH(bool, herWindowShown);
        QFETCH(int, monitor);
        // Row "on the right" expects monitor 1, which only exists with two screens, so any other
        // count ends the test here.
        QCOMPARE(QGuiApplication::screens().size(), 2);
        TestContext t;
        t.fakes.clock->setNow({ QDate(2024, 4, 1), QTime(8, 30) });
        QVERIFY(QDir().mkpath(t.directory.filePath(QStringLiteral("DAY"))));
        QFile day(t.directory.filePath(QStringLiteral("DAY/20240401.DAY")));
        QVERIFY(day.open(QIODevice::WriteOnly));
        day.write("\r\nmeeting");
        // Closing flushes QFile's buffer, so the text is on disk before the schedule looks for it.
        day.close();
        QWidget her;
        TwoMonitors::placeHer(her, herWindowShown);

        ScheduleCalendar schedule(t.context, her);
        schedule.showTodayNotice();
        const TodayNotice *notice = schedule.notice();
        QVERIFY(notice && notice->isVisible());
        // An empty string means the place is right; otherwise the text becomes the failure
        // message.
        const QString wrong = TwoMonitors::misplaced(notice->frameGeometry(), monitor, TwoMonitors::Centred::Yes);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(TodayNoticeMonitorsTest)
#include "TodayNoticeMonitorsTest.moc"
