/*
 * Opens notices through Notices and checks the windows it makes: look, place, message, animation,
 * sound, muting and closing. Notices keeps at most one window for each kind, found with
 * window(kind), which gives null once that window is gone. The call index is shared by reference:
 * the caller sets it to the one-based entry before show(), and closing the notice sets it back to
 * 0. Random draws are queued beforehand, and ticks are called directly, so each step of an
 * animation is fixed.
 */
#include "timesvc/Notices.h"
#include "SchedulerRig.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"
#include "timesvc/NoticeWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(NoticeKind)

namespace {

// Text is drawn with smoothed edges: some pixel of its strokes comes close to the text colour.
bool containsShadeOf(const QImage &image, const QColor &colour)
{
    // A pixel counts when each channel is less than 64 away from the colour, so for black (63, 63,
    // 63) matches and (64, 0, 0) does not. An exact comparison could fail on thin strokes that are
    // blended with the background throughout.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 64 && std::abs(pixel.green() - colour.green()) < 64
                && std::abs(pixel.blue() - colour.blue()) < 64)
                return true;
        }
    }
    return false;
}

} // namespace

class NoticesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestContext> t;
    // Notices works on this very variable, so the cases can watch it return to 0. It has to
    // outlive the notices that refer to it.
    int callIndex = 0;
    // Her window, hidden: the notices open on the primary monitor.
    QWidget her;
    std::unique_ptr<Notices> notices;

    QString faPath() const { return t->directory.path() + QStringLiteral("FA.WAV"); }
    // Counts over the whole history of the fake sound, so the cases compare running totals and not
    // the plays since the last check.
    int faPlays() const { return static_cast<int>(t->fakes.sound->playedPaths().count(faPath())); }

private slots:
    void init()
    {
        t = std::make_unique<TestContext>();
        t->fakes.clock->setNow(QDateTime(QDate(2024, 4, 1), QTime(8, 5, 3)));
        callIndex = 0;
        notices = std::make_unique<Notices>(t->context, callIndex, her);
    }
    void cleanup()
    {
        // The notices were built on the context in t and have to be gone before it.
        notices.reset();
        t.reset();
    }

    void fourConfigurations_data()
    {
        QTest::addColumn<NoticeKind>("kind");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QPoint>("placeTwips");
        QTest::addColumn<QColor>("messageBackground");
        QTest::addColumn<QColor>("messageText");
        const QColor pink(255, 192, 255);
        QTest::newRow("alarm") << NoticeKind::Alarm << pink << QStringLiteral("りん♪ りん♪ りん♪") << QPoint(3660, 645)
                               << pink << QColor(Qt::black);
        QTest::newRow("break") << NoticeKind::Break << QColor(255, 255, 0) << QStringLiteral("♪♪休憩なさってね♪♪")
                               << QPoint(2685, 1635) << QColor(255, 255, 0) << QColor(Qt::black);
        QTest::newRow("weekly") << NoticeKind::WeeklyCall << QColor(0, 255, 0) << QStringLiteral("週の会議")
                                << QPoint(1680, 2640) << QColor(0, 255, 0) << QColor(Qt::black);
        // The one kind whose message has a background of its own, (128, 128, 255) on a window of
        // (0, 0, 255). That is why window and message colours are separate columns.
        QTest::newRow("annual") << NoticeKind::AnnualCall << QColor(0, 0, 255) << QStringLiteral("誕生日")
                                << QPoint(660, 3630) << QColor(128, 128, 255) << QColor(255, 0, 0);
    }
    void fourConfigurations()
    {
        QFETCH(NoticeKind, kind);
        QFETCH(QColor, background);
        QFETCH(QString, message);
        QFETCH(QPoint, placeTwips);
        QFETCH(QColor, messageBackground);
        QFETCH(QColor, messageText);
        t->service.weekly()[6].message = QStringLiteral("週の会議");
        t->service.annual()[6].message = QStringLiteral("誕生日");
        // The index counts from one: 7 picks the element at 6, where both messages were put. The
        // alarm and the break have fixed texts and must not be affected by it.
        callIndex = 7;
        notices->show(kind);
        NoticeWindow *window = notices->window(kind);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("★★★ 8:05:03 ★★★"));
        QCOMPARE(window->messageLabel()->text(), message);
        QCOMPARE(window->pos(), Twips::toPixels(placeTwips));
        QCOMPARE(window->size(), NoticeWindow::clientSize);
        QCOMPARE(window->palette().color(QPalette::Window), background);
        const QImage label = window->grab(window->messageLabel()->geometry()).toImage();
        // Two pixels in from the lower right corner lies plain background, clear of the text and
        // of the outermost edge.
        QCOMPARE(label.pixelColor(label.width() - 2, label.height() - 2), messageBackground);
        QVERIFY(containsShadeOf(label, messageText));
        // Sound on: its icon shows at 90 twips, the sound-off icon waits below the window.
        QCOMPARE(window->soundOnIcon()->pos(), QPoint(224, 6));
        QCOMPARE(window->soundOffIcon()->y(), 88);
        QCOMPARE(window->okButton()->x(), Twips::toPixels(3120));
        QCOMPARE(window->mainSprite()->y(), Twips::toPixels(600));
    }

    void shownAgainKeepsMessageAndPhase()
    {
        t->service.weekly()[0].message = QStringLiteral("first");
        callIndex = 1;
        notices->show(NoticeKind::WeeklyCall);
        NoticeWindow *window = notices->window(NoticeKind::WeeklyCall);
        // The ticks move the sprite away from its first place. Without them an animation that was
        // started anew by the second show could not be told from one that went on.
        for (int i = 0; i < 5; ++i)
            window->tickAnimation();
        const int x = window->mainSprite()->x();
        t->service.weekly()[1].message = QStringLiteral("second");
        // Index 2 now points to the other message. The window that is already open must keep the
        // first one, since a second show neither reads the message again nor restarts the
        // animation.
        callIndex = 2;
        notices->show(NoticeKind::WeeklyCall);
        QCOMPARE(notices->window(NoticeKind::WeeklyCall), window);
        QCOMPARE(window->messageLabel()->text(), QStringLiteral("first"));
        QCOMPARE(window->mainSprite()->x(), x);
        QVERIFY(window->animationTimer().isActive());
    }

    void animationPlacesSpritesFromTheFirstDraw()
    {
        // Queued before show(), because the window picks its animation as it is created: the kind
        // is already settled before the first tick.
        t->fakes.random->queue({ 0.2 }); // k = 3: walk right and run back
        notices->show(NoticeKind::Break);
        NoticeWindow *window = notices->window(NoticeKind::Break);
        QCOMPARE(window->animation().kind(), NoticeAnimationKind::A);
        QCOMPARE(window->animationTimer().interval(), 500);
        window->tickAnimation();
        window->tickAnimation();
        QCOMPARE(window->mainSprite()->x(), Twips::toPixels(-420));
        QCOMPARE(window->secondSprite()->x(), Twips::toPixels(0));
    }

    void muteIconsSilenceOnlyTheirNotice()
    {
        notices->show(NoticeKind::Alarm);
        notices->show(NoticeKind::Break);
        NoticeWindow *alarm = notices->window(NoticeKind::Alarm);
        NoticeWindow *coffee = notices->window(NoticeKind::Break);

        // One draw for each of the two ticks below. A draw of 1 plays the sound, so both notices
        // are heard and the total is 2.
        t->fakes.random->queue({ 0.05, 0.05 }); // a 1 on both draws
        alarm->tickAnimation();
        coffee->tickAnimation();
        QCOMPARE(faPlays(), 2);
        QCOMPARE(t->fakes.sound->plays().back().mode, Playback::Async);
        QCOMPARE(t->fakes.sound->plays().back().missing, MissingFile::Silent);

        QTest::mouseClick(alarm->soundOnIcon(), Qt::LeftButton);
        QVERIFY(notices->muted(NoticeKind::Alarm));
        QVERIFY(!notices->muted(NoticeKind::Break));
        QCOMPARE(alarm->soundOffIcon()->pos(), QPoint(224, 6));
        QCOMPARE(alarm->soundOnIcon()->y(), 88);
        // Again both draws would play. The total rises by one only, from 2 to 3, so the alarm's
        // silence comes from its mute and not from the draw.
        t->fakes.random->queue({ 0.05, 0.05 });
        alarm->tickAnimation();
        coffee->tickAnimation();
        QCOMPARE(faPlays(), 3);

        QTest::mouseClick(alarm->soundOffIcon(), Qt::LeftButton);
        QVERIFY(!notices->muted(NoticeKind::Alarm));
        QCOMPARE(alarm->soundOnIcon()->pos(), QPoint(224, 6));
        // The alarm may sound again, but this draw is not a 1, so the total stays at 3.
        t->fakes.random->queue({ 0.5 });
        alarm->tickAnimation();
        QCOMPARE(faPlays(), 3); // only a draw of 1 plays
    }

    void muteSurvivesARestart()
    {
        notices->show(NoticeKind::WeeklyCall);
        QTest::mouseClick(notices->window(NoticeKind::WeeklyCall)->soundOnIcon(), Qt::LeftButton);
        notices->saveMuteFlags();
        QCOMPARE(t->settings.readSettingString(u"TMER_POS", u"TIMER_POS3", QString()), QStringLiteral("1"));
        // A notice that is not muted is written as 0 and not left out, so an older 1 in the
        // settings cannot come back at the next start.
        QCOMPARE(t->settings.readSettingString(u"TMER_POS", u"TIMER_POS1", QString()), QStringLiteral("0"));

        // A second board on the same settings stands for the program after a restart. The flags
        // are loaded before the window is shown, so that it opens with the right icon in place.
        Notices restarted(t->context, callIndex, her);
        restarted.loadMuteFlags();
        QVERIFY(restarted.muted(NoticeKind::WeeklyCall));
        QVERIFY(!restarted.muted(NoticeKind::Alarm));
        restarted.show(NoticeKind::WeeklyCall);
        QCOMPARE(restarted.window(NoticeKind::WeeklyCall)->soundOffIcon()->pos(), QPoint(224, 6));
    }

    void autoClose_data()
    {
        QTest::addColumn<bool>("closeThemselves");
        QTest::newRow("TS9 on") << true;
        QTest::newRow("TS9 off") << false;
    }
    void autoClose()
    {
        QFETCH(bool, closeThemselves);
        t->service.setFlag(ServiceFlag::NoticesCloseThemselves, closeThemselves);
        callIndex = 4;
        notices->show(NoticeKind::AnnualCall);
        NoticeWindow *window = notices->window(NoticeKind::AnnualCall);
        QCOMPARE(window->autoCloseTimer().isActive(), closeThemselves);
        if (!closeThemselves)
            return;
        // Checked before the timer is restarted with zero, which replaces the 59 seconds so that
        // the case need not wait for them.
        QCOMPARE(window->autoCloseTimer().interval(), 59000);
        QVERIFY(window->autoCloseTimer().isSingleShot());
        window->autoCloseTimer().start(0);
        // The window is looked up through the board each time, because the pointer taken above is
        // no longer valid once the notice has closed.
        QTRY_VERIFY(!notices->window(NoticeKind::AnnualCall));
        QCOMPARE(callIndex, 0);
    }

    void okClosesAndTheNextShowCreatesItAnew()
    {
        // The alarm does not use the index. Any value other than 0 would do here, so that the
        // reset by the OK button can be seen.
        callIndex = 9;
        notices->show(NoticeKind::Alarm);
        NoticeWindow *window = notices->window(NoticeKind::Alarm);
        for (int i = 0; i < 3; ++i)
            window->tickAnimation();
        QTest::mouseClick(window->okButton(), Qt::LeftButton);
        // The index is cleared within the click itself, while the window disappears only after the
        // event loop has run, so the next check has to wait.
        QCOMPARE(callIndex, 0);
        QTRY_VERIFY(!notices->window(NoticeKind::Alarm));
        notices->show(NoticeKind::Alarm);
        // The three ticks had moved the old sprite. Finding it at the starting place of 2640
        // twips, 176 pixels, shows that a new window was made and the old one not reused.
        QCOMPARE(notices->window(NoticeKind::Alarm)->mainSprite()->x(), Twips::toPixels(2640));
    }

    void twoWeeklyCallsInOneTickShowTheLowerEntry()
    {
        SchedulerRig rig;
        // The rig brings its own context and index. Board and scheduler must share that index,
        // because the scheduler sets it and the board reads it when a call is shown.
        Notices board(rig.t.context, rig.callIndex, her);
        CallScheduler scheduler({ rig.t.service, rig.t.voice, *rig.t.fakes.clock, rig.alarm, board, rig.t.sequence },
                                rig.callIndex);
        rig.enable(TimedTable::Weekly, 2, QStringLiteral("08:05"));
        rig.enable(TimedTable::Weekly, 4, QStringLiteral("08:05"));
        rig.setNow(QStringLiteral("2024-04-01T08:05:00"));
        scheduler.tickScheduler();
        QCOMPARE(board.window(NoticeKind::WeeklyCall)->messageLabel()->text(), QStringLiteral("call 3"));
        // Both calls fall due in one tick. Element 2 opens the window with call 3; element 4 then
        // sets the index to 5, but the open window keeps its message. The index therefore names
        // the later call while the text is that of the earlier one.
        QCOMPARE(rig.callIndex, 5);
        // Each of the two calls is heard, although they share one window.
        QCOMPARE(rig.t.fakes.sound->plays().size(), size_t(2));
    }
};

QTEST_MAIN(NoticesTest)
#include "NoticesTest.moc"
