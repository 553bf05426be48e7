/*
 * Tests the resource labels and the CD controls of the utilities as a user meets them, by clicks,
 * keys and idle ticks. A new UtilitiesRig for each test and data row supplies the fakes: a probe
 * whose readings are set by hand, a sound player and a CD device that record what they were asked,
 * and scripted dialogs. A test prepares the fakes, calls start(), acts on the widgets and then
 * compares captions, voices or device commands. What has to be in place at start, such as a
 * setting, must be written before start().
 */
#include "UtilitiesRig.h"
#include "utilities/CdControl.h"
#include "utilities/CdPanel.h"
#include "platform/forms/ReleaseLabel.h"
#include "utilities/ResourceDisplay.h"

#include <QPushButton>

using Voices = QStringList;

class PanelsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<UtilitiesRig> rig;

    // In label order: 0 is system, 1 is GDI and 2 is user resources.
    QStringList captions() const
    {
        QStringList texts;
        for (int i = 0; i < 3; ++i)
            texts << qobject_cast<QLabel *>(rig->utilities.resourceLabel(i))->text();
        return texts;
    }
    // Shown is judged by position, not by visibility: the labels count as shown only when all
    // three stand at their labelPlace. One label elsewhere is enough for false.
    bool labelsShown() const
    {
        for (int i = 0; i < 3; ++i) {
            if (rig->utilities.resourceLabel(i)->pos() != ResourceDisplay::labelPlace(i))
                return false;
        }
        return true;
    }
    CdControl &control() { return *rig->utilities.cd().control(); }
    QPushButton &toggle() { return *rig->utilities.cd().toggle(); }
    FakeCdAudio &cd() { return *rig->t.fakes.cd; }

private slots:
    // Qt Test calls init() before each data row as well, so no reading, setting or recorded voice
    // carries over. Unlike the rig's default, false leaves start() to the test.
    void init() { rig = std::make_unique<UtilitiesRig>(false); }
    void cleanup() { rig.reset(); }

    // The shown column describes the state after the last reading, while warnings counts over all
    // of them. Hence 20, 21 gives one warning and hidden labels, and an open management panel
    // shows the labels at 80 % without a warning.
    void resourceWarningAndLabels_data()
    {
        QTest::addColumn<bool>("tenPercent");
        QTest::addColumn<bool>("managementOpen");
        QTest::addColumn<QList<int>>("systemValues");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<bool>("shown");
        QTest::newRow("25 % with the 20 % level") << false << false << QList<int> { 25 } << 0 << false;
        QTest::newRow("falling to 20 %") << false << false << QList<int> { 25, 20 } << 1 << true;
        QTest::newRow("staying low") << false << false << QList<int> { 20, 18, 20 } << 1 << true;
        QTest::newRow("21 % and down again") << false << false << QList<int> { 20, 21, 20 } << 2 << true;
        QTest::newRow("back up hides them") << false << false << QList<int> { 20, 21 } << 1 << false;
        QTest::newRow("20 % with the 10 % level") << true << false << QList<int> { 20 } << 0 << false;
        QTest::newRow("management panel shows them") << false << true << QList<int> { 80 } << 0 << true;
    }
    void resourceWarningAndLabels()
    {
        QFETCH(bool, tenPercent);
        QFETCH(bool, managementOpen);
        QFETCH(QList<int>, systemValues);
        QFETCH(int, warnings);
        QFETCH(bool, shown);
        // Written before start(): 1 selects the 10 % level, 0 the 20 % level.
        rig->t.settings.writeSetting(u"pach", u"TS10", tenPercent ? 1 : 0);
        rig->start();
        rig->host.resourceDisplay = managementOpen;
        rig->t.fakes.probe->setFreeResources(Resource::Gdi, 55);
        // 7 lies below both levels, yet the first row expects no warning: only the system value
        // decides about warnings.
        rig->t.fakes.probe->setFreeResources(Resource::User, 7);
        // Drops whatever starting may have played, so that only voices from the readings below are
        // counted.
        rig->t.fakes.sound->clear();

        // Each value gets a tick of its own, since a warning depends on how one reading follows
        // another.
        for (int value : systemValues) {
            rig->t.fakes.probe->setFreeResources(Resource::System, value);
            rig->t.animation.idleTick();
        }

        Voices expected;
        // One warning is two voices in this order, so two warnings give a list of four.
        for (int i = 0; i < warnings; ++i)
            expected << QStringLiteral("AH.WAV") << QStringLiteral("TAIHEN.WAV");
        QCOMPARE(rig->voices(), expected);
        QCOMPARE(labelsShown(), shown);
        const int last = systemValues.back();
        // Checked in the rows with hidden labels too: the captions keep following the readings
        // even while nobody sees them.
        QCOMPARE(captions(),
                 (QStringList { QStringLiteral("S%1%").arg(last), QStringLiteral("G55%"), QStringLiteral("U7%") }));
        // The flag for the animation follows the last reading alone. After 20, 21 it is off again
        // although a warning was given.
        QCOMPARE(rig->t.animation.lowResources(), last <= (tenPercent ? 10 : 20));
        // A screen reader reads the values as they show.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rig->utilities.resourceLabel(i)->accessibleName(), captions()[i]);
        QVERIFY(qobject_cast<QLabel *>(rig->utilities.resourceLabel(0))->styleSheet().contains(QStringLiteral("blue")));
    }

    // Hidden labels and free memory well above the warning level let the idle animation sleep up to ten seconds
    // between readings; otherwise every tick reads.
    void theIdleAnimationSleepsWhileTheResourcesAreFarFromLow_data()
    {
        QTest::addColumn<int>("systemFree");
        QTest::addColumn<bool>("managementOpen");
        QTest::addColumn<int>("ticksAsleep");
        QTest::newRow("far above") << 41 << false << 20;
        QTest::newRow("near the level") << 40 << false << 1;
        QTest::newRow("management open") << 80 << true << 1;
    }
    void theIdleAnimationSleepsWhileTheResourcesAreFarFromLow()
    {
        QFETCH(int, systemFree);
        QFETCH(bool, managementOpen);
        QFETCH(int, ticksAsleep);
        rig->start();
        rig->host.resourceDisplay = managementOpen;
        rig->t.fakes.probe->setFreeResources(Resource::System, systemFree);
        rig->t.animation.startIdle();
        // Fires the tick by hand instead of waiting for it. The interval picked in response is
        // then read from the running timer.
        emit rig->t.animation.idleTimer().timeout();
        const int remaining = rig->t.animation.idleTimer().remainingTime();
        // A tick lasts 500 ms, so 20 ticks must leave more than 9500 and at most 10000 ms. The
        // half second of slack absorbs the time that passes before remainingTime() is read.
        QVERIFY2(remaining > (ticksAsleep - 1) * 500 && remaining <= ticksAsleep * 500,
                 qPrintable(QString::number(remaining)));
    }

    // 45 plays WAV04, WAV201 and WAV05, while 100 plays the single WAV202 and 7 the single WAV07.
    // TWAV_X closes each of them.
    void aClickOnALabelSpeaksItsValue_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<Voices>("voices");
        QTest::newRow("system 45") << 0
                                   << Voices { QStringLiteral("WAV04.WAV"), QStringLiteral("WAV201.WAV"),
                                               QStringLiteral("WAV05.WAV"), QStringLiteral("TWAV_X.WAV") };
        QTest::newRow("gdi 100") << 1 << Voices { QStringLiteral("WAV202.WAV"), QStringLiteral("TWAV_X.WAV") };
        QTest::newRow("user 7") << 2 << Voices { QStringLiteral("WAV07.WAV"), QStringLiteral("TWAV_X.WAV") };
    }
    void aClickOnALabelSpeaksItsValue()
    {
        QFETCH(int, label);
        QFETCH(Voices, voices);
        rig->start();
        // Three different values, so that a label speaking its neighbour's value would be caught.
        rig->t.fakes.probe->setFreeResources(Resource::System, 45);
        rig->t.fakes.probe->setFreeResources(Resource::Gdi, 100);
        rig->t.fakes.probe->setFreeResources(Resource::User, 7);
        QTest::mouseClick(rig->utilities.resourceLabel(label), Qt::RightButton);
        QCOMPARE(rig->voices(), voices);
        // Reached by Tab, Return speaks it as a click does.
        rig->t.fakes.sound->clear();
        QVERIFY(rig->utilities.resourceLabel(label)->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(rig->utilities.resourceLabel(label), Qt::Key_Return);
        QCOMPARE(rig->voices(), voices);
    }

    // Open shows as ♯ and closed as ♪. The recorded commands match the clicks one by one: the
    // first opens, the Stop button seeks and stops, the second click on the toggle closes, the
    // third opens again.
    void theToggleOpensAndClosesTheDevice()
    {
        rig->start();
        rig->utilities.activated();
        QCOMPARE(cd().deviceType(), QStringLiteral("CDAudio"));
        QCOMPARE(toggle().text(), QStringLiteral("♪"));
        QTest::mouseClick(&toggle(), Qt::LeftButton);
        QCOMPARE(toggle().text(), QStringLiteral("♯"));
        cd().setMode(CdMode::Playing);
        // The fake's mode was changed behind the control's back. Without the refresh the Stop
        // button could still be disabled and would swallow the click.
        control().refreshButtons();
        QTest::mouseClick(control().button(CdButton::Stop), Qt::LeftButton);
        QTest::mouseClick(&toggle(), Qt::LeftButton);
        QCOMPARE(toggle().text(), QStringLiteral("♪"));
        QTest::mouseClick(&toggle(), Qt::LeftButton);
        QCOMPARE(toggle().text(), QStringLiteral("♯"));
        QCOMPARE(cd().commands(),
                 (std::vector<CdCommand> { CdCommand::Open, CdCommand::Seek, CdCommand::Stop, CdCommand::Close,
                                           CdCommand::Open }));
    }

    void theStopButtonReturnsToTheStartOfTheDisc()
    {
        rig->start();
        rig->utilities.activated();
        // The disc does not start at 0 here, so a seek to a fixed zero would fail the test.
        cd().setStart(2000);
        cd().setMode(CdMode::Playing);
        control().refreshButtons();
        QTest::mouseClick(control().button(CdButton::Stop), Qt::LeftButton);
        QCOMPARE(cd().to(), 2000);
        // The seek comes before the stop. No Open is recorded because the toggle was never
        // clicked.
        QCOMPARE(cd().commands(), (std::vector<CdCommand> { CdCommand::Seek, CdCommand::Stop }));
    }

    // Play and Pause are never enabled together, Stop needs a disc that is playing or paused, and
    // Eject works in each mode except not open.
    void theButtonsFollowTheDevicesMode_data()
    {
        QTest::addColumn<CdMode>("mode");
        QTest::addColumn<QList<CdButton>>("enabled");
        QTest::newRow("not open") << CdMode::NotOpen << QList<CdButton>();
        QTest::newRow("no disc") << CdMode::NoMedium << QList<CdButton> { CdButton::Play, CdButton::Eject };
        QTest::newRow("stopped") << CdMode::Stopped
                                 << QList<CdButton> { CdButton::Prev, CdButton::Next, CdButton::Play, CdButton::Eject };
        QTest::newRow("playing") << CdMode::Playing
                                 << QList<CdButton> { CdButton::Prev, CdButton::Next, CdButton::Pause, CdButton::Stop,
                                                      CdButton::Eject };
        QTest::newRow("paused") << CdMode::Paused
                                << QList<CdButton> { CdButton::Prev, CdButton::Next, CdButton::Play, CdButton::Stop,
                                                     CdButton::Eject };
    }
    void theButtonsFollowTheDevicesMode()
    {
        QFETCH(CdMode, mode);
        QFETCH(QList<CdButton>, enabled);
        rig->start();
        cd().setMode(mode);
        // The mode is set first this time, so activated() alone has to bring the buttons up to
        // date.
        rig->utilities.activated();
        // Runs over all six buttons, so one that is enabled without being in the row's list fails
        // as well.
        for (CdButton button :
             { CdButton::Prev, CdButton::Next, CdButton::Play, CdButton::Pause, CdButton::Stop, CdButton::Eject })
            QCOMPARE(control().button(button)->isEnabled(), enabled.contains(button));
    }

    void aDeviceErrorIsShownByTheControl()
    {
        rig->start();
        rig->utilities.activated();
        // The error is planted after activated(), so the click on the toggle is what meets it.
        cd().setError(CdCommand::Open, QStringLiteral("CD オーディオ デバイスを開けません。"));
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        QTest::mouseClick(&toggle(), Qt::LeftButton);
        const auto &boxes = rig->t.fakes.dialogs->messageBoxes();
        QCOMPARE(int(boxes.size()), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("CD オーディオ デバイスを開けません。"));
        // The toggle changes to ♯ even though opening failed, so its text tells what was last
        // asked for, not whether the device is open.
        QCOMPARE(toggle().text(), QStringLiteral("♯"));
    }
};

QTEST_MAIN(PanelsTest)
#include "PanelsTest.moc"
