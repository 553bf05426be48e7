/*
 * Drives the clock label, the analogue face and the two service ticks through TimeServices with a
 * fake clock, so that no case waits for real minutes. A case first sets the fake time and any
 * stored values, then calls start(), then clicks, sends keys or calls a tick, and reads back the
 * mode, the label text, the position of the face or the remaining time of a timer. The order
 * matters, because start() loads the stored state and later writes to the settings would come too
 * late for it. The fixture is built anew for every case and every data row.
 */
#include "platform/forms/Twips.h"
#include "tests/support/TestContext.h"
#include "timesvc/AnalogClock.h"
#include "timesvc/ClockLabel.h"
#include "timesvc/NoticeWindow.h"
#include "timesvc/ServiceSettingsDialog.h"
#include "timesvc/TimeServices.h"
#include "timesvc/TimedEntryGroup.h"

#include <QCheckBox>
#include <QListWidget>

#include <QTest>

class ClockDisplayTest : public QObject {
    Q_OBJECT

private:
    // Declared in the order of dependence: services is built on the context in t and on
    // mainWindow, so it has to go first and t last, both in cleanup() and when the members are
    // destroyed in reverse order.
    std::unique_ptr<TestContext> t;
    std::unique_ptr<QWidget> mainWindow;
    std::unique_ptr<TimeServices> services;

    ClockLabel *label() const { return services->clockLabel(); }
    AnalogClock *face() const { return services->analogClock(); }
    ClockMode mode() const { return services->clock().clockMode(); }
    // Loading comes before starting, so that the first display already follows the stored mode. A
    // case that wants a stored mode or a changed flag sets it before calling this.
    void start()
    {
        services->loadState();
        services->start();
    }
    void clickLabel(Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(label(), button); }
    // Sends the move event straight to the face instead of moving the real pointer. The event
    // reaches the face even while it is parked outside the visible part of the window, which the
    // silent half of the speech case needs.
    void moveOverFace()
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), face()->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(face(), &move);
    }
    // The face is not hidden with hide(): it is shown by moving it to the window's origin and put
    // away by moving it down. Its position therefore tells the state, and isVisible() would not.
    bool faceShown() const { return face()->pos() == QPoint(0, 0); }

private slots:
    void init()
    {
        t = std::make_unique<TestContext>();
        // The afternoon hour shows the twelve-hour form: 20:05:03 reads as 08:05 with the
        // afternoon mark. The three seconds leave 57 seconds to the next minute, on which the
        // sleep cases count.
        t->fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), QTime(20, 5, 3)));
        mainWindow = std::make_unique<QWidget>();
        mainWindow->resize(121, 129);
        services = std::make_unique<TimeServices>(t->context, *mainWindow);
        mainWindow->show();
    }
    void cleanup()
    {
        // The services go first because they were given both the window and the context by
        // reference.
        services.reset();
        mainWindow.reset();
        t.reset();
    }

    void labelClicksCycleTheModes()
    {
        start();
        QCOMPARE(label()->text(), QStringLiteral("08:05午後"));
        QVERIFY(!faceShown());
        // 2300 twips are about 153 pixels at 15 twips to the pixel, below the 129 pixels of the
        // window's height, so the parked face is out of sight.
        QCOMPARE(face()->y(), Twips::toPixels(2300));

        clickLabel();
        QCOMPARE(mode(), ClockMode::Date);
        QCOMPARE(label()->text(), QStringLiteral("24/4/1"));
        // Entering the date by a click starts the timer that leads back to the time. The next
        // click has to stop it, or the analogue face would be replaced while it is being looked
        // at.
        QVERIFY(services->clock().resetTimer().isActive());

        clickLabel();
        QCOMPARE(mode(), ClockMode::Analog);
        QCOMPARE(label()->text(), QString());
        QVERIFY(faceShown());
        QVERIFY(!services->clock().resetTimer().isActive());

        clickLabel();
        QCOMPARE(mode(), ClockMode::Time);
        QVERIFY(!faceShown());
    }

    void theLabelTurnsAtTheMinuteAndFitsItsText()
    {
        start();
        QCOMPARE(label()->size(), label()->sizeHint());
        // One tenth of a second before the minute the label must still show 08:05. The 100 ms
        // added next reach 20:06:00.000 exactly, so a label that rounded up would fail on the
        // first check and one that lagged on the second.
        t->fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), QTime(20, 5, 59, 900)));
        services->clock().tickClock();
        QCOMPARE(label()->text(), QStringLiteral("08:05午後"));
        t->fakes.clock->advance(100);
        services->clock().tickClock();
        QCOMPARE(label()->text(), QStringLiteral("08:06午後"));

        clickLabel();
        QCOMPARE(label()->text(), QStringLiteral("24/4/1"));
        QCOMPARE(label()->size(), label()->sizeHint());
        // The width of 24/4/1 is kept for comparison: 24/12/31 has two characters more, so the
        // label must have grown with its text and not merely kept a size that was large enough.
        const int shortDate = label()->width();
        t->fakes.clock->setNow(QDateTime(QDate(2024, 12, 31), QTime(23, 59)));
        services->clock().tickClock();
        QCOMPARE(label()->text(), QStringLiteral("24/12/31"));
        QCOMPARE(label()->size(), label()->sizeHint());
        QVERIFY(label()->width() > shortDate);
    }

    void anEmptyLabelIsFittedToo()
    {
        // Mode 2 is the analogue face, in which the label has no text. The size still has to
        // follow the size hint, not stay at that of an earlier text.
        t->settings.writeSetting(u"TME_TIME", u"TIM_K", QStringLiteral("2"));
        start();
        QCOMPARE(label()->text(), QString());
        QCOMPARE(label()->size(), label()->sizeHint());
    }

    void theDateFallsBackToTheTimeWithinFiveSeconds()
    {
        start();
        clickLabel();
        QTimer &reset = services->clock().resetTimer();
        QCOMPARE(reset.interval(), 5000);
        // The interval of 5000 ms is checked first, because start(0) replaces it. With zero the
        // timer fires on the next turn of the event loop and the case need not wait five seconds.
        reset.start(0);
        QTRY_COMPARE(mode(), ClockMode::Time);
        QCOMPARE(label()->text(), QStringLiteral("08:05午後"));
    }

    void theStoredModeComesBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("resetRuns");
        QTest::newRow("time") << QStringLiteral("0") << 0 << true;
        // A date that was loaded, unlike one reached by a click, does not start the reset timer,
        // so it stays until the label is clicked.
        QTest::newRow("date") << QStringLiteral("1") << 1 << false;
        QTest::newRow("analog") << QStringLiteral("2") << 2 << false;
        // A value outside 0 to 2 is taken as the time mode and then behaves exactly as a stored 0,
        // the running reset timer included.
        QTest::newRow("damaged") << QStringLiteral("7") << 0 << true;
    }
    void theStoredModeComesBack()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        QFETCH(bool, resetRuns);
        t->settings.writeSetting(u"TME_TIME", u"TIM_K", stored);
        start();
        // The column variable named mode hides the fixture's method of that name, hence the
        // explicit this.
        QCOMPARE(static_cast<int>(this->mode()), mode);
        QCOMPARE(services->clock().resetTimer().isActive(), resetRuns);
        QCOMPARE(faceShown(), mode == 2);
        clickLabel();
        services->saveState();
        // The click moves one mode on and wraps after the last: a stored 0 is saved as 1, 1 as 2,
        // and 2 as 0. The damaged 7 was loaded as 0 and is saved as 1, so the bad value does not
        // survive a save.
        QCOMPARE(t->settings.readSettingString(u"TME_TIME", u"TIM_K", QString()), QString::number((mode + 1) % 3));
    }

    void theClockSwitchHidesTheLabelOnly()
    {
        t->service.setFlag(ServiceFlag::ClockShown, false);
        start();
        for (int i = 0; i < 3; ++i) {
            // The tick comes before the check because the switch takes effect on the label with
            // the next tick; the last two steps below rely on the same order.
            services->clock().tickClock();
            QVERIFY(!label()->isVisible());
            QCOMPARE(faceShown(), mode() == ClockMode::Analog);
            // The label is hidden here, so its release signal is invoked by name instead of
            // through a mouse click. Three rounds let the loop look at the time, the date and the
            // analogue face in turn.
            QMetaObject::invokeMethod(label(), "leftReleased");
        }
        t->service.setFlag(ServiceFlag::ClockShown, true);
        services->clock().tickClock();
        QVERIFY(label()->isVisible());
    }

    void otherButtonsOpenTheAlarmInput()
    {
        start();
        clickLabel(Qt::RightButton);
        clickLabel(Qt::MiddleButton);
        QTest::mouseClick(face(), Qt::RightButton);
        QTest::mouseClick(face(), Qt::LeftButton);
        // Four clicks give three input boxes: the left click on the face opens none. The mode is
        // compared at the end because neither that click nor the other buttons may move it on.
        QCOMPARE(t->fakes.dialogs->inputBoxes().size(), size_t(3));
        for (const InputBoxCall &call : t->fakes.dialogs->inputBoxes())
            QCOMPARE(call.title, QStringLiteral("アラーム 時計"));
        QCOMPARE(mode(), ClockMode::Time);
    }

    // From the keyboard: Return is the left button, Shift+F10 and the context-menu key the right one.
    void keysOnTheLabelAsItsButtons()
    {
        start();
        QVERIFY(label()->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(label(), Qt::Key_Return);
        QCOMPARE(mode(), ClockMode::Date);
        QTest::keyClick(label(), Qt::Key_F10, Qt::ShiftModifier);
        QTest::keyClick(label(), Qt::Key_Menu);
        QCOMPARE(t->fakes.dialogs->inputBoxes().size(), size_t(2));
        QCOMPARE(t->fakes.dialogs->inputBoxes().back().title, QStringLiteral("アラーム 時計"));
    }

    void theAlarmSetFromTheLabelRings()
    {
        start();
        // The answer is queued before the click, since the click itself opens the input box and
        // takes the answer.
        t->fakes.dialogs->answerNextInputBox(QStringLiteral("20:06"));
        clickLabel(Qt::RightButton);
        // The tick lands 200 ms into the alarm's second. An alarm that compared whole moments
        // instead of seconds would miss it, as ticks seldom fall on the exact second.
        t->fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), QTime(20, 6, 0, 200)));
        services->scheduler().tickScheduler();
        QVERIFY(services->notices().window(NoticeKind::Alarm));
        QCOMPARE(t->playedVoices(), QStringList(3, QStringLiteral("T-N.WAV")));
    }

    void doubleClickOnTheFaceShowsTheTime()
    {
        t->settings.writeSetting(u"TME_TIME", u"TIM_K", 2);
        start();
        QTest::mouseDClick(face(), Qt::LeftButton);
        QCOMPARE(mode(), ClockMode::Time);
        QVERIFY(!faceShown());
    }

    void movingOverTheFaceSaysTheTimeInTheAnalogModeOnly()
    {
        start();
        moveOverFace();
        QVERIFY(t->playedVoices().isEmpty());
        clickLabel();
        // Two clicks lead from the time over the date to the analogue face, the one mode in which
        // the face speaks.
        clickLabel();
        moveOverFace();
        // The second move follows at once and must add nothing: the list below holds a single
        // announcement of five files, with the 08 and 05 of the time 20:05 among them.
        moveOverFace();
        QCOMPARE(t->playedVoices(),
                 QStringList({ QStringLiteral("WAV08.WAV"), QStringLiteral("TWAV_T2.WAV"), QStringLiteral("WAV05.WAV"),
                               QStringLiteral("TWAV_T1.WAV"), QStringLiteral("TWAV_T3.WAV") }));
        QCOMPARE(services->clock().speechTimer().interval(), 3000);
    }

    void theFaceDrawsItsHands()
    {
        t->fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), QTime(12, 0, 30)));
        t->settings.writeSetting(u"TME_TIME", u"TIM_K", 2);
        start();
        QCOMPARE(face()->size(), QSize(33, 33));
        QCOMPARE(services->clock().handsTimer().interval(), 1000);
        // The ends are in finer units than pixels, as the face is only 33 pixels wide. Between 12
        // and 3 o'clock this hand goes from (235, 90) to (360, 215), which fits a centre of (235,
        // 215) and a length of 125: first straight up, then straight right.
        QCOMPARE(face()->hands()[0].end, QPoint(235, 90));
        const QImage image = face()->grab().toImage();
        // Hour and minute hands point up from the centre, the second hand down.
        const auto colourIn = [](const QImage &image, QRect pixels, const QColor &colour) {
            // QRect's bottom() and right() are the last row and column inside the rectangle, so
            // both loops include them. The colour must match exactly, which works for hands drawn
            // without smoothed edges.
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    if (image.pixelColor(x, y) == colour)
                        return true;
                }
            }
            return false;
        };
        // At 12:00:30 the minute hand covers the hour hand upwards; the second hand points down.
        const QRect above(14, 3, 4, 6);
        const QRect below(14, 20, 4, 7);
        QVERIFY(colourIn(image, above, QColor(0, 0, 255)));
        QVERIFY(colourIn(image, below, QColor(0, 0, 0)));
        QVERIFY(!colourIn(image, below, QColor(0, 0, 255)));
        t->fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), QTime(15, 0, 30)));
        services->clock().tickHands();
        QCOMPARE(face()->hands()[0].end, QPoint(360, 215));
        // At 15:00:30 the hour hand no longer lies under the minute hand, so its own colour can be
        // looked for to the right of the centre.
        QVERIFY(colourIn(face()->grab().toImage(), QRect(18, 13, 5, 3), QColor(255, 0, 255)));
    }

    void theLabelTurnsBlueOnTheIdleTick()
    {
        start();
        t->animation.idleTick();
        QCOMPARE(label()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }

    void loadingFillsTheDialogFromTheLoadedSettings()
    {
        t->service.setFlag(ServiceFlag::HourlyChime, false);
        // Set before start(), so the dialog must have taken both values over by the time start()
        // returns. The entry is only switched on here, and its row shows the mark with 00:00.
        t->service.coffee()[0].on = QStringLiteral("1");
        start();
        QVERIFY(!services->dialog().flagBox(ServiceFlag::HourlyChime)->isChecked());
        QCOMPARE(services->dialog().group(TimedTable::Coffee)->list()->item(0)->text(), QStringLiteral("  ●  00:00"));
    }

    // The clock and scheduler ticks sleep until the first tick that may change anything: the label's minute, the
    // chime's second, the alarm's second; the exit marker and an open settings dialog want every tick.
    void theTicksSleepUntilSomethingIsDue_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("chime");
        QTest::addColumn<QString>("alarm");
        QTest::addColumn<bool>("exitMarkerMoves");
        QTest::addColumn<bool>("dialogOpen");
        QTest::addColumn<int>("clockDue");
        QTest::addColumn<int>("schedulerDue");
        QTest::newRow("the next minute") << QTime(20, 5, 3) << true << QString() << false << false << 57000 << 57000;
        // From 20:59:50 the clock tick is due at 20:59:57 for the chime, 7 seconds on, while the
        // scheduler sleeps the full 10 seconds to 21:00:00. Without the chime both wait for the
        // hour.
        QTest::newRow("the chime's second")
            << QTime(20, 59, 50) << true << QString() << false << false << 7000 << 10000;
        QTest::newRow("no chime") << QTime(20, 59, 50) << false << QString() << false << false << 10000 << 10000;
        QTest::newRow("the alarm's second")
            << QTime(20, 5, 3) << true << QStringLiteral("20:05:13") << false << false << 57000 << 10000;
        QTest::newRow("the exit marker") << QTime(20, 5, 3) << true << QString() << true << false << 57000 << 0;
        QTest::newRow("the dialog open") << QTime(20, 5, 3) << true << QString() << false << true << 0 << 0;
    }
    void theTicksSleepUntilSomethingIsDue()
    {
        QFETCH(QTime, now);
        QFETCH(bool, chime);
        QFETCH(QString, alarm);
        QFETCH(bool, exitMarkerMoves);
        QFETCH(bool, dialogOpen);
        QFETCH(int, clockDue);
        QFETCH(int, schedulerDue);
        t->fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), now));
        t->service.setFlag(ServiceFlag::HourlyChime, chime);
        services->setExitCheck([exitMarkerMoves] { return exitMarkerMoves; });
        start();
        if (!alarm.isEmpty()) {
            t->fakes.dialogs->answerNextInputBox(alarm);
            clickLabel(Qt::RightButton);
        }
        if (dialogOpen)
            services->showServiceSettingsDialog();
        // A tick decides how long to sleep when it runs, so both are fired by hand once the alarm,
        // the exit marker and the dialog are in place.
        emit services->clockTimer().timeout();
        emit services->schedulerTimer().timeout();
        // Due at the first tick of the grid at or after the moment.
        const auto comesAt = [](const TickTimer &timer, int due) {
            // The allowance on both sides is 500 ms, the ticks' own interval: a due time of 57000
            // accepts 56500 to 57500.
            return timer.remainingTime() >= due - 500 && timer.remainingTime() <= std::max(due, 0) + 500;
        };
        QVERIFY2(comesAt(services->clockTimer(), clockDue),
                 qPrintable(QString::number(services->clockTimer().remainingTime())));
        QVERIFY2(comesAt(services->schedulerTimer(), schedulerDue),
                 qPrintable(QString::number(services->schedulerTimer().remainingTime())));
    }

    void aJumpOfTheClockWakesTheSleepingTicks()
    {
        start();
        emit services->clockTimer().timeout();
        emit services->schedulerTimer().timeout();
        QVERIFY(services->clockTimer().remainingTime() > 50000);
        t->fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), QTime(21, 30)));
        // No tick is fired after the change of time, so the announcement from the clock alone must
        // have cut the sleep of about 57 seconds to one tick or less.
        QVERIFY(services->clockTimer().remainingTime() <= 500);
        QVERIFY(services->schedulerTimer().remainingTime() <= 500);
    }

    // A jump nobody announces is found at the next wake, which comes within ten seconds: the clock set back an hour,
    // on two seconds, and half a second apart in ten, which is no jump.
    void anUnannouncedJumpWakesTheSleepingTicks_data()
    {
        QTest::addColumn<qint64>("passed");
        QTest::addColumn<qint64>("wallMoved");
        QTest::addColumn<bool>("woken");
        QTest::newRow("set back an hour") << qint64 { 4000 } << qint64 { -3600000 } << true;
        QTest::newRow("on two seconds") << qint64 { 4000 } << qint64 { 6000 } << true;
        QTest::newRow("half a second apart") << qint64 { 10000 } << qint64 { 10500 } << false;
    }
    void anUnannouncedJumpWakesTheSleepingTicks()
    {
        QFETCH(qint64, passed);
        QFETCH(qint64, wallMoved);
        QFETCH(bool, woken);
        start();
        emit services->schedulerTimer().timeout();
        QVERIFY(services->schedulerTimer().remainingTime() > 50000);
        // The wall time is read before any time passes, so wallMoved counts from the same moment
        // as passed. What matters is their difference: 6000 against 4000 is two seconds and wakes,
        // 10500 against 10000 is half a second and does not.
        const QDateTime before = t->fakes.clock->now();
        t->fakes.clock->pass(passed);
        t->fakes.clock->setNowUnannounced(before.addMSecs(wallMoved));
        // Only the clock tick is fired, yet the scheduler's timer is checked: whichever tick finds
        // the jump has to wake the other one too.
        emit services->clockTimer().timeout();
        QCOMPARE(services->schedulerTimer().remainingTime() <= 500, woken);
    }

    void theHandsRestWhileTheFaceIsHidden()
    {
        start();
        emit services->clock().handsTimer().timeout();
        // A remaining time of -1 is Qt's value for a timer that is not running. The hands tick
        // stops itself when it finds the face put away, and the switch to the analogue mode has to
        // start it again.
        QCOMPARE(services->clock().handsTimer().remainingTime(), -1);
        clickLabel();
        clickLabel();
        QVERIFY(faceShown());
        QVERIFY(services->clock().handsTimer().remainingTime() >= 0);
    }

    void startRunsTheTicksAndExitClosesTheWindows()
    {
        start();
        QCOMPARE(services->clockTimer().interval(), 500);
        QCOMPARE(services->schedulerTimer().interval(), 500);
        QVERIFY(services->clockTimer().isActive());
        QVERIFY(services->schedulerTimer().isActive());
        services->showServiceSettingsDialog();
        services->notices().show(NoticeKind::Break);
        services->closeWindows();
        QVERIFY(!services->dialog().isVisible());
        // The dialog is hidden at once, but the notice leaves the board only after the event loop
        // has run, hence the waiting check.
        QTRY_VERIFY(!services->notices().window(NoticeKind::Break));
    }
};

QTEST_MAIN(ClockDisplayTest)
#include "ClockDisplayTest.moc"
