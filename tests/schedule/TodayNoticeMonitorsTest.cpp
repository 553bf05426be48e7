// Two monitors side by side, the right one shorter: today's notice opens in the middle of the monitor she is on,
// or of the primary monitor while she is hidden.
#include "schedule/ScheduleCalendar.h"
#include "schedule/TodayNotice.h"
#include "tests/support/TestContext.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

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
        QCOMPARE(QGuiApplication::screens().size(), 2);
        TestContext t;
        t.fakes.clock->setNow({ QDate(2024, 4, 1), QTime(8, 30) });
        QVERIFY(QDir().mkpath(t.directory.filePath(QStringLiteral("DAY"))));
        QFile day(t.directory.filePath(QStringLiteral("DAY/20240401.DAY")));
        QVERIFY(day.open(QIODevice::WriteOnly));
        day.write("\r\nmeeting");
        day.close();
        QWidget her;
        her.resize(200, 100);
        her.move(QGuiApplication::screens().at(1)->geometry().topLeft() + QPoint(100, 50));
        if (herWindowShown)
            her.show();

        ScheduleCalendar schedule(t.context, her);
        schedule.showTodayNotice();
        const TodayNotice *notice = schedule.notice();
        QVERIFY(notice && notice->isVisible());
        const QRect area = QGuiApplication::screens().at(monitor)->availableGeometry();
        const QRect frame = notice->frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
        QVERIFY((frame.center() - area.center()).manhattanLength() <= 2);
    }
};

QTEST_MAIN(TodayNoticeMonitorsTest)
#include "TodayNoticeMonitorsTest.moc"
