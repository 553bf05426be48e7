/*
 * Drives ScheduleCalendar through day files in a test directory and a fake clock, then checks the
 * notice it opens, the voices played and the files left behind. Each test writes its DAY files
 * first, since showTodayNotice decides from them whether a notice appears, and reaches the
 * notice's widgets by object name. The later tests cover closing, deleting and the switch between
 * notice and calendar, where a window may go only after events have run, so they wait with
 * QTRY_VERIFY.
 */
#include "schedule/TodayNotice.h"
#include "schedule/CalendarWindow.h"
#include "schedule/ScheduleCalendar.h"
#include "tests/support/TestContext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace MessageBoxStyle;

class TodayNoticeTest : public QObject {
    Q_OBJECT

private:
    // Declared before schedule, which is built from it and from her window: members are destroyed
    // in reverse order, so schedule goes first.
    std::unique_ptr<TestContext> t;
    // Her window, hidden: the notice opens on the primary monitor.
    QWidget her;
    std::unique_ptr<ScheduleCalendar> schedule;

    // Replaces the whole file if it exists, which lets a test change a day between two showings.
    // The local QFile closes on return, so the bytes are on disk by then.
    void writeDay(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(t->directory.filePath(QStringLiteral("DAY")));
        QFile file(t->directory.filePath(QStringLiteral("DAY/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    bool dayExists(const QString &name) { return QFile::exists(t->directory.filePath(QStringLiteral("DAY/") + name)); }
    // Needs an open notice, as it searches notice() directly. A missing name aborts the run
    // through qFatal, so callers can use the result without a null check.
    template<typename Widget = QAbstractButton> Widget *child(const char *name)
    {
        auto *widget = schedule->notice()->findChild<Widget *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    QPlainTextEdit *text() { return child<QPlainTextEdit>("noticeText"); }
    // The order counts, because the test compares the whole list with what was played.
    QStringList noticeVoices() { return { QStringLiteral("TWAV_T5.WAV"), QStringLiteral("TWAV_T3.WAV") }; }

private slots:
    void init()
    {
        t = std::make_unique<TestContext>();
        t->service.setFlag(ServiceFlag::VoiceOn, true);
        t->fakes.clock->setNow({ QDate(2024, 4, 1), QTime(8, 30) });
        schedule = std::make_unique<ScheduleCalendar>(t->context, her);
    }
    // The schedule goes before the count is checked, so a message box raised while it is destroyed
    // would count too. It must also be gone before the next init replaces the context.
    void cleanup()
    {
        schedule.reset();
        QCOMPARE(t->fakes.dialogs->unscriptedCalls(), 0);
    }

    void showsTodaysTextInItsStyles()
    {
        // The six characters " 4 4 5" set the styles and stay out of the text. The four bytes
        // after them are 予定 in Shift-JIS, and the "2" after the line break is ordinary text, so
        // the box holds "予定\n2".
        writeDay(QStringLiteral("20240401.DAY"), QByteArray(" 4 4 5\x97\x5c\x92\xe8\r\n2"));
        schedule->showTodayNotice();
        TodayNotice *notice = schedule->notice();
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->windowTitle(), QStringLiteral("今日の予定でぇーす。"));
        QCOMPARE(text()->toPlainText(), QStringLiteral("予定\n2"));
        QCOMPARE(text()->font().pointSizeF(), 18.0);
        QCOMPARE(text()->palette().color(QPalette::Text), QColor(0, 0, 255));
        QCOMPARE(text()->palette().color(QPalette::Base), QColor(255, 255, 0));
        QCOMPARE(child<QLabel>("dateLabel")->text(), QStringLiteral("令和6年4月1日(月曜日)"));
        QCOMPARE(child<QLabel>("dateLabel")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(t->playedVoices(), noticeVoices());
        QVERIFY(notice->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(notice->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(notice->size(), QSize(361, 213));
        QCOMPARE(notice->frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    }

    // A null QByteArray stands for no file at all, while QByteArray("") is empty but not null, so
    // noNotice still writes a file of zero bytes. The standby row has proper text, so only its
    // mode can hold the notice back.
    void noNotice_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("noticeMode");
        QTest::newRow("standby mode") << QByteArray(" 0 0 0today") << 1;
        QTest::newRow("no file") << QByteArray() << 0;
        QTest::newRow("empty file") << QByteArray("") << 0;
    }
    void noNotice()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, noticeMode);
        if (!bytes.isNull())
            writeDay(QStringLiteral("20240401.DAY"), bytes);
        t->settings.writeSetting(u"DAY_PAS", u"DAY1", noticeMode);
        schedule->showTodayNotice();
        QVERIFY(!schedule->notice());
        QVERIFY(t->playedVoices().isEmpty());
    }

    // A file with styles but no text still opens the notice, unlike the empty file in noNotice.
    // With VoiceOn off the notice appears silently.
    void headerOnlyFileOpensWithAnEmptyBox()
    {
        writeDay(QStringLiteral("20240401.DAY"), " 1 7 0");
        t->service.setFlag(ServiceFlag::VoiceOn, false);
        schedule->showTodayNotice();
        QVERIFY(schedule->notice());
        QVERIFY(text()->toPlainText().isEmpty());
        QCOMPARE(text()->font().pointSizeF(), 8.25);
        QCOMPARE(text()->palette().color(QPalette::Text), QColor(255, 0, 0));
        QVERIFY(t->playedVoices().isEmpty());
    }

    void showingAgainRefreshesInPlace()
    {
        writeDay(QStringLiteral("20240401.DAY"), " 0 0 0first");
        schedule->showTodayNotice();
        TodayNotice *first = schedule->notice();
        text()->setPlainText(QStringLiteral("edited"));
        writeDay(QStringLiteral("20240401.DAY"), " 0 0 0second");
        schedule->showTodayNotice();
        // The same pointer shows that the open window was reused. Its text comes from the file
        // again, so "edited" is lost and "second" appears.
        QCOMPARE(schedule->notice(), first);
        QCOMPARE(text()->toPlainText(), QStringLiteral("second"));
    }

    void okClosesWithoutSaving()
    {
        writeDay(QStringLiteral("20240401.DAY"), " 0 0 0kept");
        schedule->showTodayNotice();
        text()->setPlainText(QStringLiteral("edited"));
        QTest::mouseClick(child("okButton"), Qt::LeftButton);
        QTRY_VERIFY(!schedule->notice());
        // A separate DayStore reads the file from disk, so the check doesn't depend on anything
        // the schedule holds in memory.
        QCOMPARE(DayStore(t->directory.path(), *t->fakes.platform.files).loadDay(2024, 4, 1).text,
                 QStringLiteral("kept"));
    }

    // The notice opens at 23:59 on 1 April and the clock then moves to 00:00:01 on 2 April. Both
    // days have a file, so a delete that took its date from the clock would remove 20240402.DAY
    // and fail the last checks.
    void deleteAfterMidnightDeletesTheDayShown()
    {
        t->fakes.clock->setNow({ QDate(2024, 4, 1), QTime(23, 59) });
        writeDay(QStringLiteral("20240401.DAY"), " 0 0 0shown");
        writeDay(QStringLiteral("20240402.DAY"), " 0 0 0tomorrow");
        schedule->showTodayNotice();
        t->fakes.clock->setNow({ QDate(2024, 4, 2), QTime(0, 0, 1) });

        // The answer has to be queued before the click, since cleanup fails on any unscripted
        // dialog. No must leave both the notice and the file in place.
        t->fakes.dialogs->answerNextMessageBox(DialogResult::No);
        QTest::mouseClick(child("deleteButton"), Qt::LeftButton);
        QVERIFY(schedule->notice()->isVisible());
        QVERIFY(dayExists(QStringLiteral("20240401.DAY")));

        t->fakes.dialogs->answerNextMessageBox(DialogResult::Yes);
        QTest::mouseClick(child("deleteButton"), Qt::LeftButton);
        // Two boxes have been asked by now; back() is the one answered with Yes.
        const MessageBoxCall &question = t->fakes.dialogs->messageBoxes().back();
        QCOMPARE(question.text, QStringLiteral("今日のスケジュール記録を消去します"));
        QCOMPARE(question.title, QStringLiteral("スケジュールカレンダー"));
        QCOMPARE(question.style, YesNo | IconExclamation | DefButton2);
        QVERIFY(!dayExists(QStringLiteral("20240401.DAY")));
        QVERIFY(dayExists(QStringLiteral("20240402.DAY")));
        QTRY_VERIFY(!schedule->notice());
    }

    // Goes from notice to calendar and back, each opening closing the other window. Opening the
    // calendar while it is already open must keep the same window.
    void calendarAndNoticeNeverShowTogether()
    {
        writeDay(QStringLiteral("20240401.DAY"), " 0 0 0today");
        schedule->showTodayNotice();
        schedule->openCalendar();
        QVERIFY(schedule->calendar() && schedule->calendar()->isVisible());
        QTRY_VERIFY(!schedule->notice());

        schedule->openTodayNotice();
        QTRY_VERIFY(!schedule->calendar());
        QVERIFY(schedule->notice() && schedule->notice()->isVisible());

        schedule->openCalendar();
        CalendarWindow *calendar = schedule->calendar();
        schedule->openCalendar();
        QCOMPARE(schedule->calendar(), calendar);

        schedule->closeWindows();
        QTRY_VERIFY(!schedule->calendar());
        // The default is an empty string, so this also fails if closing the calendar saved no
        // position.
        QCOMPARE(t->settings.readSettingString(u"DAY_FormPos", u"FormLeft", QString()), QStringLiteral("1575"));
    }
};

QTEST_MAIN(TodayNoticeTest)
#include "TodayNoticeTest.moc"
