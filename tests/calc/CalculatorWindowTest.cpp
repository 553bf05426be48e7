/*
 * Tests the calculator window as a user meets it: by mouse, keyboard and accessibility actions,
 * judged by its readout, its voices, the clipboard and the stored settings. Each test gets a fresh
 * context of fakes, and openWindow then builds a window on it and forgets the sounds of opening.
 * Flags that the window reads when it opens must therefore be set before that call. The size and
 * voice switches are saved on closing, so the tests close the window before they look at the
 * settings, and reopen it to see the choices return.
 */
#include "calc/CalculatorWindow.h"
#include "TypedKeys.h"
#include "platform/forms/ReleaseLabel.h"
#include "tests/support/TestContext.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Turns a spaced list of names into file names: "WAV01 WAV02" becomes WAV01.WAV and WAV02.WAV. An
// empty string gives an empty list.
QStringList wavs(const QString &names)
{
    QStringList files;
    for (const QString &name : names.split(u' ', Qt::SkipEmptyParts))
        files << name + u".WAV"_qs;
    return files;
}

// The copy label shows that it is pressed through this palette colour.
QColor background(const QLabel *label)
{
    return label->palette().color(QPalette::Window);
}

// Where the main window is said to stand; the calculator places itself relative to this point.
const QPoint mainWindowPos(300, 200);

} // namespace

class CalculatorWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestContext> t;
    // Built on the context in t, so it is declared after it and reset before it: the window must
    // not outlive its context.
    std::unique_ptr<CalculatorWindow> window;

    void openWindow()
    {
        window = std::make_unique<CalculatorWindow>(t->context);
        window->open(mainWindowPos);
        t->fakes.sound->clear();
    }
    // Presses one button for each character, as keyOf maps it; in the rows below E is the clear
    // entry key and C the clear key.
    void click(const QString &keys)
    {
        for (const QChar c : keys)
            QTest::mouseClick(window->button(keyOf(c)), Qt::LeftButton);
    }
    void release(QLabel *label) { QTest::mouseClick(label, Qt::LeftButton); }
    // A key that was never written reads as "missing", which sets it apart from a stored 0.
    QString setting(const QString &key) const { return t->settings.readSettingString(u"CALC", key, u"missing"_qs); }

private slots:
    void init() { t = std::make_unique<TestContext>(); }
    void cleanup()
    {
        window.reset();
        t.reset();
    }

    void buttonsShowAndSpeak_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("voices");
        // The voices are the keys as pressed, then the result as it is read out: 15 is spoken as
        // WAV201 for the ten and WAV05 for the five.
        QTest::newRow("12 + 3 =") << u"12+3="_qs << u"15"_qs << u"WAV01 WAV02 WAV102 WAV03 WAV106 WAV201 WAV05"_qs;
        QTest::newRow("1 / 3 =") << u"1/3="_qs << u"0.333"_qs
                                 << u"WAV01 WAV105 WAV03 WAV106 WAV00 WAV107 WAV03 WAV03 WAV03"_qs;
        // The minus key and the sign of a negative result have different voices, WAV103 and
        // WAV109.
        QTest::newRow("- 5 =") << u"-5="_qs << u"-5"_qs << u"WAV103 WAV05 WAV106 WAV109 WAV05"_qs;
        // The result is read by places: WAV203 for the thousand, WAV02 WAV202 for two hundreds,
        // WAV03 WAV201 for three tens, then WAV04. A leading one is not spoken before its place.
        QTest::newRow("1234 =") << u"1234="_qs << u"1234"_qs
                                << u"WAV01 WAV02 WAV03 WAV04 WAV106 WAV203 WAV02 WAV202 WAV03 WAV201 WAV04"_qs;
        // The point is pressed first, yet both the readout and the reading of the result begin
        // with a zero.
        QTest::newRow("0.05 =") << u".05="_qs << u"0.05"_qs << u"WAV107 WAV00 WAV05 WAV106 WAV00 WAV107 WAV00 WAV05"_qs;
        // An entry is shown with a trailing point, as "0." here; a finished result such as "15"
        // has none.
        QTest::newRow("clear keys") << u"9EC"_qs << u"0."_qs << u"WAV09 WAV101 WAV100"_qs;
        QTest::newRow("percent") << u"50X10%="_qs << u"5"_qs
                                 << u"WAV05 WAV00 WAV104 WAV01 WAV00 WAV108 WAV106 WAV05"_qs;
    }
    void buttonsShowAndSpeak()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(QString, voices);
        openWindow();
        click(keys);
        QCOMPARE(window->readout()->text(), display);
        QCOMPARE(t->playedVoices(), wavs(voices));
        // Clicking a button must leave the focus in the typing box, so that typing can go on after
        // the mouse.
        QCOMPARE(window->focusWidget(), window->focusBox());
    }

    void resultIsReadAfterAPause()
    {
        openWindow();
        click(u"12+3"_qs);
        // The clock's pauses add up, so the difference counts those of the equals key alone and
        // not those of the keys before it.
        const qint64 before = t->fakes.clock->pausedMilliseconds();
        click(u"="_qs);
        QVERIFY(t->fakes.clock->pausedMilliseconds() - before >= 200);
        // Every voice waits for the one before it.
        for (const SoundPlay &play : t->fakes.sound->plays())
            QCOMPARE(play.mode, Playback::Sync);
    }

    void voicesDoNotFollowTheMainVoiceSwitch()
    {
        // Switched off before the window opens, and the key below must still speak.
        t->service.setFlag(ServiceFlag::VoiceOn, false);
        openWindow();
        click(u"7"_qs);
        QCOMPARE(t->playedVoices(), wavs(u"WAV07"_qs));
    }

    void keyboard_data()
    {
        QTest::addColumn<QString>("typed");
        // A key without a printable character, sent after the typed text; 0 stands for none.
        QTest::addColumn<int>("lastKey");
        QTest::addColumn<QString>("display");
        QTest::newRow("enter is equals") << u"12+3"_qs << int(Qt::Key_Return) << u"15"_qs;
        // Qt tells the main Return key from the keypad's Enter, so the two rows between them cover
        // both.
        QTest::newRow("star multiplies") << u"6*7"_qs << int(Qt::Key_Enter) << u"42"_qs;
        QTest::newRow("x multiplies") << u"6x7="_qs << 0 << u"42"_qs;
        QTest::newRow("delete clears all") << u"12+3"_qs << int(Qt::Key_Delete) << u"0."_qs;
        // Shows the same "0." as Delete does; escapeKeepsTheOperation tells the two apart.
        QTest::newRow("escape clears the entry") << u"12+3"_qs << int(Qt::Key_Escape) << u"0."_qs;
        QTest::newRow("capital C clears") << u"12C"_qs << 0 << u"0."_qs;
        // Only the capital C clears: the small c and the a leave the entry at "12.".
        QTest::newRow("other letters do nothing") << u"12ca"_qs << 0 << u"12."_qs;
        // Percent after plus gives the share alone: 1.5% of 200 is 3, not 203.
        QTest::newRow("percent and point") << u"200+1.5%="_qs << 0 << u"3"_qs;
    }
    void keyboard()
    {
        QFETCH(QString, typed);
        QFETCH(int, lastKey);
        QFETCH(QString, display);
        openWindow();
        QTest::keyClicks(window->focusBox(), typed);
        if (lastKey)
            QTest::keyClick(window->focusBox(), Qt::Key(lastKey));
        QCOMPARE(window->readout()->text(), display);
    }

    void escapeKeepsTheOperation()
    {
        openWindow();
        QTest::keyClicks(window->focusBox(), u"12+5"_qs);
        QTest::keyClick(window->focusBox(), Qt::Key_Escape);
        // Escape dropped the 5 but kept "12+", so the 3 completes 12+3. Had it cleared everything,
        // the result could not be 15.
        QTest::keyClicks(window->focusBox(), u"3="_qs);
        QCOMPARE(window->readout()->text(), u"15"_qs);
    }

    void divisionByZeroShowsTheMessage()
    {
        openWindow();
        // Queued first, because the box opens while the equals key is still being handled.
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        click(u"7/0="_qs);
        QCOMPARE(t->fakes.dialogs->messageBoxes().size(), size_t(1));
        const MessageBoxCall &box = t->fakes.dialogs->messageBoxes().front();
        QCOMPARE(box.text, u"ゼロで割れませんよ！。"_qs);
        QCOMPARE(box.title, u"電卓"_qs);
        QCOMPARE(box.style, unsigned(MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation));
        // The dividend stays on the readout once the message is answered.
        QCOMPARE(window->readout()->text(), u"7"_qs);
    }

    void placement_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QPoint>("offset");
        // With the main window at (300, 200) this puts the calculator at (375, 295); on the left
        // it stands at (270, 295).
        QTest::newRow("right of her") << true << QPoint(75, 95);
        QTest::newRow("left of her") << false << QPoint(-30, 95);
    }
    void placement()
    {
        QFETCH(bool, right);
        QFETCH(QPoint, offset);
        t->service.setFlag(ServiceFlag::CalculatorRight, right);
        openWindow();
        QCOMPARE(window->pos(), mainWindowPos + offset);
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window->windowTitle(), u"My  電卓"_qs);
    }

    void tabLeavesTheTypingBoxForTheKeys()
    {
        openWindow();
        // The application has a focus widget only while one of its windows is active, so the test
        // must wait before asking for it.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QWidget *typing = QApplication::focusWidget();
        QVERIFY(typing);
        QTest::keyClick(typing, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != typing);
        // Tab has to move on to a calculator key rather than be swallowed by the typing box.
        QVERIFY(qobject_cast<QPushButton *>(QApplication::focusWidget()));
    }

    void theSwitchesAnswerTheKeyboard()
    {
        openWindow();
        // A plain QLabel takes no keyboard focus, so each of these needs the policy set to be
        // reachable by Tab.
        for (QLabel *label : { window->sizeSwitch(), window->voiceSwitch(), window->copyLabel() })
            QVERIFY(label->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(window->sizeSwitch(), Qt::Key_Space);
        QCOMPARE(window->sizeSwitch()->text(), u"Ｓ"_qs);
        QTest::keyClick(window->voiceSwitch(), Qt::Key_Return);
        QCOMPARE(window->voiceSwitch()->text(), u"♯"_qs);
        // The copy label needs a finished result, hence the sum first.
        click(u"12+3="_qs);
        QTest::keyClick(window->copyLabel(), Qt::Key_Space);
        QCOMPARE(t->fakes.clipboard->text(), window->readout()->text());
        // Two empty texts would also compare equal, so the copied text is checked to hold
        // something.
        QVERIFY(!t->fakes.clipboard->text().isEmpty());
    }

    // A screen reader finds the size and voice switches as check boxes that say whether they are on, and the copy
    // label as a button; its press action does what a click does.
    void theSwitchesArePressedByAScreenReader()
    {
        openWindow();
        QLabel *const switches[] = { window->sizeSwitch(), window->voiceSwitch(), window->copyLabel() };
        const QAccessible::Role roles[] = { QAccessible::CheckBox, QAccessible::CheckBox, QAccessible::Button };
        QList<QAccessibleInterface *> accessibles;
        for (size_t i = 0; i < 3; ++i) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(switches[i]);
            // A failed QVERIFY leaves the test function, so the calls below never go through a
            // null interface.
            QVERIFY(accessible && accessible->actionInterface());
            QCOMPARE(accessible->role(), roles[i]);
            QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            accessibles << accessible;
        }
        // A new window starts large and with voices on. For the size switch, checked means the
        // small form.
        QVERIFY(!accessibles[0]->state().checked);
        QVERIFY(accessibles[1]->state().checked);
        QVERIFY(accessibles[1]->state().checkable);

        accessibles[0]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(window->sizeSwitch()->text(), u"Ｓ"_qs);
        QVERIFY(accessibles[0]->state().checked);
        accessibles[1]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(window->voiceSwitch()->text(), u"♯"_qs);
        QVERIFY(!accessibles[1]->state().checked);
        // Gives the copy action a finished result to take; the voices are off by now, which must
        // not hinder it.
        click(u"7="_qs);
        accessibles[2]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(t->fakes.clipboard->text(), u"7"_qs);
    }

    void sizeSwitchShrinksAndIsRemembered()
    {
        openWindow();
        QCOMPARE(window->size(), QSize(90, 97));
        QCOMPARE(window->sizeSwitch()->text(), u"Ｗ"_qs);
        release(window->sizeSwitch());
        QCOMPARE(window->sizeSwitch()->text(), u"Ｓ"_qs);
        // Only the height changes, from 97 to 33; the small form is stored as 1 under WS when the
        // window closes.
        QCOMPARE(window->size(), QSize(90, 33));
        QCOMPARE(t->playedVoices(), wavs(u"OK!"_qs));
        window->close();
        QCOMPARE(setting(u"WS"_qs), u"1"_qs);

        window->open(mainWindowPos);
        QCOMPARE(window->size(), QSize(90, 33));
        release(window->sizeSwitch());
        QCOMPARE(window->size(), QSize(90, 97));
        window->close();
        QCOMPARE(setting(u"WS"_qs), u"0"_qs);
    }

    void voiceSwitchMutesAndIsRemembered()
    {
        openWindow();
        QCOMPARE(window->voiceSwitch()->text(), u"♪"_qs);
        release(window->voiceSwitch());
        QCOMPARE(window->voiceSwitch()->text(), u"♯"_qs);
        // These keys are pressed while muted. The release after them turns the voices on again,
        // and that adds no sound.
        click(u"1+1="_qs);
        release(window->voiceSwitch());
        // "OK!" is heard only when the voices go off; muted keys are silent, but the reading still waits.
        QCOMPARE(t->playedVoices(), wavs(u"OK!"_qs));
        QVERIFY(t->fakes.clock->pausedMilliseconds() >= 200);
        QCOMPARE(window->voiceSwitch()->text(), u"♪"_qs);
        // Muted once more, so that closing stores 1 and the reopened window comes up silent.
        release(window->voiceSwitch());
        window->close();
        QCOMPARE(setting(u"ML"_qs), u"1"_qs);

        window->open(mainWindowPos);
        QCOMPARE(window->voiceSwitch()->text(), u"♯"_qs);
    }

    void copyTakesOnlyAFinishedResult()
    {
        openWindow();
        // A marker that shows whether a click on the label wrote to the clipboard.
        t->fakes.clipboard->setText(u"before"_qs);
        QLabel *copy = window->copyLabel();
        const QColor yellow(0xFF, 0xFF, 0x80);
        QCOMPARE(background(copy), yellow);

        // 12 is an entry still being typed, not a result, so pressing the label changes neither
        // its colour nor the clipboard.
        click(u"12"_qs);
        t->fakes.sound->clear();
        QTest::mousePress(copy, Qt::LeftButton);
        QCOMPARE(background(copy), yellow);
        QTest::mouseRelease(copy, Qt::LeftButton);
        QCOMPARE(t->fakes.clipboard->text(), u"before"_qs);
        QVERIFY(t->playedVoices().isEmpty());

        // Goes on from the 12 above, so the finished result is 15.
        click(u"+3="_qs);
        t->fakes.sound->clear();
        QTest::mousePress(copy, Qt::LeftButton);
        // The colour is changed only while the button is held, so it is checked between press and
        // release.
        QCOMPARE(background(copy), QColor(0x80, 0xFF, 0xFF));
        QTest::mouseRelease(copy, Qt::LeftButton);
        QCOMPARE(background(copy), yellow);
        QCOMPARE(t->fakes.clipboard->text(), u"15"_qs);
        QCOMPARE(t->playedVoices(), wavs(u"OK!"_qs));
    }

    void offSpeaksAndCloses()
    {
        openWindow();
        // Leaves an operation pending when the calculator is switched off.
        click(u"12+"_qs);
        t->fakes.sound->clear();
        QTest::mouseClick(window->offButton(), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(t->playedVoices(), wavs(u"WAKARI"_qs));
        QCOMPARE(setting(u"WS"_qs), u"0"_qs);
        QCOMPARE(setting(u"ML"_qs), u"0"_qs);

        // Opening again starts from a fresh calculator.
        window->open(mainWindowPos);
        QCOMPARE(window->readout()->text(), u"0."_qs);
        click(u"="_qs);
        // With nothing entered, equals leaves the readout empty. A surviving "12+" would have
        // shown here.
        QCOMPARE(window->readout()->text(), u""_qs);
    }

    // Escape in the typing box is "CE"; on a key or a switch it switches off as "OFF" does, with its voice.
    void escapeOutsideTheTypingBoxSwitchesOff()
    {
        openWindow();
        QTest::keyClicks(window->focusBox(), u"12"_qs);
        QTest::keyClick(window->focusBox(), Qt::Key_Escape);
        QVERIFY(window->isVisible());
        t->fakes.sound->clear();
        for (QWidget *focused :
             { static_cast<QWidget *>(window->button(keyOf(u'5'))), static_cast<QWidget *>(window->voiceSwitch()) }) {
            // Each Escape closes the window, so it is opened again for the next widget, and the
            // sounds of opening are cleared before the key is sent.
            window->open(mainWindowPos);
            t->fakes.sound->clear();
            QTest::keyClick(focused, Qt::Key_Escape);
            QVERIFY(!window->isVisible());
            QCOMPARE(t->playedVoices(), wavs(u"WAKARI"_qs));
        }
    }

    void closingAWindowThatNeverOpenedWritesNothing()
    {
        // Built without openWindow, since that helper would open it. Closing must not store
        // default switches the user never saw.
        window = std::make_unique<CalculatorWindow>(t->context);
        window->close();
        QCOMPARE(setting(u"WS"_qs), u"missing"_qs);
    }
};

// Supplies main with the application object that widgets need. The moc output follows because the
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(CalculatorWindowTest)
#include "CalculatorWindowTest.moc"
