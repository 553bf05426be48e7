/*
 * Works the note composer as a user does: text goes into its box, its buttons change the look or
 * use the clipboard, and the create button makes a note. The composer shares a hand-over object
 * with the note desk, which holds the text and look being composed and knows which slots are in
 * use. A created note is checked from two sides, as a window with its stored text and keys, and as
 * a composer back at its start. In the other direction, the text of a deleted note returns to the
 * box through restoreFromHandOver.
 */
#include "NoteDeskFixture.h"

#include "notes/FileChooser.h"
#include "notes/NoteComposer.h"
#include "platform/forms/PictureButton.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <QTimer>
#include <cerrno>

#include <functional>

namespace {

// One message serves both refusals: no text, and no free slot.
const QString noTextOrSlot = QStringLiteral("文章が無いか、付箋を使い果たしました。");

// Runs `action` on the file chooser as soon as it is shown modal.
void whenChooserOpens(std::function<void(FileChooser &)> action)
{
    // Must be called before the click that opens the chooser, because that click does not return
    // until the chooser closes. The timer fires inside the chooser's own event loop; if it fires
    // too early, the call queues itself again.
    QTimer::singleShot(0, [action] {
        if (auto *chooser = qobject_cast<FileChooser *>(QApplication::activeModalWidget()))
            action(*chooser);
        else
            whenChooserOpens(action);
    });
}

} // namespace

class NoteComposerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<NoteDeskFixture> f;
    // Holds on to the fixture's context, hand-over, desk and main window, so it is declared after
    // the fixture and must be gone before it.
    std::unique_ptr<NoteComposer> composer;

    QPlainTextEdit *box() const { return composer->textBox(); }
    void click(ComposerButton which, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(composer->button(which), Qt::LeftButton);
    }
    // Inserts at the cursor in one step, without key events, so Japanese text needs no input
    // method. Text that is already in the box stays.
    void type(const QString &text)
    {
        box()->setFocus();
        box()->insertPlainText(text);
    }
    void create() { QTest::mouseClick(composer->createButton(), Qt::LeftButton); }
    // The look is kept twice, in the box and in the hand-over, and both must be back at the start.
    // A new composer has to pass this as well, so the first test uses it unchanged.
    void verifyReset()
    {
        QCOMPARE(box()->toPlainText(), QString());
        QCOMPARE(f->handOver.composerText, QString());
        QCOMPARE(f->handOver.composerLook, NoteLook::composerStart());
        QCOMPARE(box()->font().pointSizeF(), 12.0);
        QCOMPARE(box()->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(box()->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(composer->fileButton()->text(), u"選択");
        QCOMPARE(composer->attachedFile(), QString());
    }

private slots:
    void init()
    {
        f = std::make_unique<NoteDeskFixture>();
        composer = std::make_unique<NoteComposer>(f->t.context, f->handOver, *f->desk, &f->mainWindow);
        f->mainWindow.resize(451, 129);
        composer->move(NoteComposer::placeInMainWindow);
        f->mainWindow.show();
        composer->initialise();
        // Opens an empty desk. Tests that prepare slots call this again afterwards, because the
        // notes they wrote did not exist yet.
        f->desk->openStartupNotes();
    }
    void cleanup()
    {
        // First the composer, then the fixture whose objects it uses.
        composer.reset();
        f.reset();
    }

    void startsBlackOnWhiteWithItsControls()
    {
        verifyReset();
        // The composer starts 8 pixels above the client area and ends exactly at its right and
        // bottom edges: 121 + 330 = 451 and -8 + 137 = 129.
        QCOMPARE(composer->geometry(), QRect(121, -8, 330, 137));
        QCOMPARE(box()->objectName(), u"txtEdit");
        QCOMPARE(composer->createButton()->text(), u"付箋作成");
        QCOMPARE(composer->createButton()->objectName(), u"Command1");
        QCOMPARE(composer->fileButton()->objectName(), u"Command3");
        // The eight buttons carry the names Image18 to Image25, in the order of ComposerButton.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(composer->button(ComposerButton(i))->objectName(), u"Image%1"_qs.arg(18 + i));
        // Everything shows inside the main window's client area.
        for (QWidget *child : composer->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Child positions are relative to the composer, which lies 8 pixels too high, so a
            // child at y = 5 would land at -3 and be cut off. QRect::bottom is the last row
            // inside, hence at most 128.
            const QRect inWindow = child->geometry().translated(composer->pos());
            QVERIFY2(inWindow.top() >= 0 && inWindow.bottom() < 129, qPrintable(child->objectName()));
        }
    }

    void createsInTheFirstFreeSlot_data()
    {
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slot"); // 0: none
        QTest::newRow("empty desk") << QList<int>() << "memo" << 1;
        QTest::newRow("1 and 3 used") << QList<int> { 1, 3 } << "memo" << 2;
        QTest::newRow("only 5 free") << QList<int> { 1, 2, 3, 4 } << "memo" << 5;
        QTest::newRow("all used") << QList<int> { 1, 2, 3, 4, 5 } << "memo" << 0;
        QTest::newRow("no text") << QList<int>() << "" << 0;
    }
    // Runs the accepted and the refused cases through the same steps; slot 0 stands for a refusal.
    void createsInTheFirstFreeSlot()
    {
        QFETCH(QList<int>, used);
        QFETCH(QString, text);
        QFETCH(int, slot);
        for (int n : used)
            f->prepareSlot(n, "old " + QByteArray::number(n));
        f->desk->openStartupNotes();
        click(ComposerButton::Size, 3); // 16.5 points: code "3"
        type(text);
        create();

        if (slot == 0) {
            QCOMPARE(f->messageTexts(), QStringList { noTextOrSlot });
            QCOMPARE(f->t.fakes.dialogs->messageBoxes().at(0).style, unsigned(MessageBoxStyle::Ok));
        } else {
            QVERIFY(f->messageTexts().isEmpty());
            NoteWindow *note = f->note(slot);
            QVERIFY(note && note->isVisible());
            QCOMPARE(note->text(), text);
            QCOMPARE(note->textLabel()->font().pointSizeF(), 16.5);
            QCOMPARE(note->tab(), NoteWindow::Tab::Plain);
            QCOMPARE(f->textBytes(slot), text.toUtf8());
            // FOX_n marks the slot as used, and the MOVEFORM_n section holds the note's look. Size
            // code 3 is the 16.5 points seen on the label, and FILE_1 is empty because no file was
            // attached.
            QCOMPARE(f->key(u"FORMS1"_qs, u"FOX_%1"_qs.arg(slot)), u"1");
            QCOMPARE(f->key(u"MOVEFORM_%1"_qs.arg(slot), u"PSTX_1"_qs), u"3");
            QCOMPARE(f->key(u"MOVEFORM_%1"_qs.arg(slot), u"TIME_1"_qs), u"X");
            QCOMPARE(f->key(u"MOVEFORM_%1"_qs.arg(slot), u"FILE_1"_qs), QString());
        }
        // Only the new slot may change. In a refused case slot is 0 and matches no n, so the slots
        // in use must be the ones prepared.
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(f->handOver.inUse(n), used.contains(n) || n == slot);
        // Applies to refusals too: with all five slots used, the typed "memo" and the chosen size
        // are gone after the message. A failed save, tested next, keeps the text.
        verifyReset();
    }

    void aNoteThatCannotBeSavedKeepsItsTextInTheComposer()
    {
        // Leaves a text behind without marking the slot as used, so slot 1 is still the first free
        // one and the old bytes show whether the failed save touched them.
        f->setText(1, "left by an earlier note");
        type(u"memo"_qs);
        // The failure has to be set up before create, which is when PST1.INI is written.
        f->t.fakes.files->failSave(u"PST1.INI"_qs, ENOSPC);
        create();

        QCOMPARE(f->messageTexts(),
                 QStringList { u"「PST1.INI」を保存できませんでした。\r\nディスクの空きがありません。"_qs });
        QCOMPARE(box()->toPlainText(), u"memo");
        QVERIFY(!f->note(1));
        QVERIFY(!f->handOver.inUse(1));
        // The slot must not be marked at all, or the next start would look for a note that was
        // never made.
        QCOMPARE(f->key(u"FORMS1"_qs, u"FOX_1"_qs), u"<missing>");
        QCOMPARE(f->textBytes(1), QByteArray("left by an earlier note"));
    }

    void sizeButtonCyclesBackToItsStart()
    {
        QList<double> sizes;
        QStringList codes;
        for (int i = 0; i < 5; ++i) {
            click(ComposerButton::Size);
            sizes << box()->font().pointSizeF();
            codes << f->handOver.composerLook.sizeCode;
        }
        // The size grows to 16.5, wraps to 8.25 and returns to 12, where the composer starts,
        // while the code counts down from 5 to 1.
        QCOMPARE(sizes, (QList<double> { 13.5, 15, 16.5, 8.25, 12 }));
        QCOMPARE(codes, (QStringList { u"5"_qs, u"4"_qs, u"3"_qs, u"2"_qs, u"1"_qs }));
    }

    void redOnYellowMakesARedOnYellowNote()
    {
        click(ComposerButton::TextColour); // red
        click(ComposerButton::Background, 4); // from white: black, red, green, yellow
        QCOMPARE(box()->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(box()->palette().color(QPalette::Base), QColor(255, 255, 0));
        // The codes are size, text colour and background, in the order of PSTX_1 to PSTX_3: 1 is
        // 12 points, 7 is red and 5 is yellow.
        QCOMPARE(f->handOver.composerLook, (NoteLook { u"1"_qs, u"7"_qs, u"5"_qs }));
        type(u"赤と黄色"_qs);
        create();
        NoteWindow *note = f->note(1);
        QCOMPARE(note->textLabel()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(note->palette().color(QPalette::Window), QColor(255, 255, 0));
        QCOMPARE(f->key(u"MOVEFORM_1"_qs, u"PSTX_2"_qs), u"7");
        QCOMPARE(f->key(u"MOVEFORM_1"_qs, u"PSTX_3"_qs), u"5");
        verifyReset();

        // One click gave code 7 above, so six more count down through 6, 5, 4, 3 and 2 to 1.
        click(ComposerButton::TextColour, 7);
        QCOMPARE(f->handOver.composerLook.textColourCode, u"1");
    }

    void dateButtonLeavesTheStampOnTheClipboard()
    {
        f->t.fakes.clock->setNow({ QDate(2024, 4, 1), QTime(15, 7) });
        type(u"[]"_qs);
        QTextCursor cursor = box()->textCursor();
        // Between the two brackets, so the result shows that the stamp goes in at the cursor and
        // not at the end.
        cursor.setPosition(1);
        box()->setTextCursor(cursor);
        click(ComposerButton::Date);
        // 15:07 is written on the twelve-hour clock as 03時07分, with 午後 for the afternoon behind
        // it.
        QCOMPARE(f->t.fakes.clipboard->text(), u"4月1日(月)03時07分 午後");
        QCOMPARE(box()->toPlainText(), u"[4月1日(月)03時07分 午後]");
        QCOMPARE(f->handOver.composerText, box()->toPlainText());
    }

    void clipboardButtons()
    {
        FakeClipboard &clipboard = *f->t.fakes.clipboard;
        type(u"abc\ndef"_qs);
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(1);
        // Selects positions 1 to 5 of "abc\ndef", that is "bc\nd". Qt marks a line break in a
        // selection with U+2029, and the clipboard must get "\n" in its place.
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
        click(ComposerButton::Copy);
        QCOMPARE(clipboard.text(), u"bc\nd");
        click(ComposerButton::Cut);
        QCOMPARE(box()->toPlainText(), u"aef");
        clipboard.setText(u"XY"_qs);
        click(ComposerButton::Paste);
        QCOMPARE(box()->toPlainText(), u"aXYef");
        click(ComposerButton::CutAll);
        QCOMPARE(clipboard.text(), u"aXYef");
        QCOMPARE(box()->toPlainText(), QString());
        QCOMPARE(f->handOver.composerText, QString());
        // The box is empty now, and cutting nothing must leave the earlier text on the clipboard.
        click(ComposerButton::CutAll);
        QCOMPARE(clipboard.text(), u"aXYef");

        // The border shows only while the mouse button is down.
        QTest::mousePress(composer->button(ComposerButton::Copy), Qt::LeftButton);
        QVERIFY(composer->button(ComposerButton::Copy)->bordered());
        QTest::mouseRelease(composer->button(ComposerButton::Copy), Qt::LeftButton);
        QVERIFY(!composer->button(ComposerButton::Copy)->bordered());
    }

    void attachedSoundBecomesTheBell()
    {
        QFile sound(f->t.directory.filePath(u"ALARM.WAV"_qs));
        QVERIFY(sound.open(QIODevice::WriteOnly));
        // An empty file will do, because the fake sound port only records the path.
        sound.close();
        type(u"起きて"_qs);
        whenChooserOpens([](FileChooser &chooser) {
            QCOMPARE(chooser.patternBox()->currentText(), u"*.WAV");
            chooser.nameBox()->setText(u"ALARM.WAV"_qs);
            QTest::mouseClick(chooser.okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(composer->fileButton(), Qt::LeftButton);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(composer->fileButton()->text(), u"WAV");
        QCOMPARE(composer->attachedFile(), sound.fileName());
        QCOMPARE(box()->toPlainText(), u"起きて");

        create();
        QCOMPARE(f->key(u"MOVEFORM_1"_qs, u"FILE_1"_qs), sound.fileName());
        verifyReset();
        NoteWindow *note = f->note(1);
        // Stops the note's own timer, so the bell is checked only by the explicit call below and
        // the sound is recorded once.
        note->bellTimer().stop();
        // Both answers must be waiting before the right click on the tab, which asks for the bell
        // time.
        f->t.fakes.dialogs->answerNextMessageBox(DialogResult::Yes);
        f->t.fakes.dialogs->answerNextInputBox(u"2024/04/01 09:00"_qs);
        QTest::mousePress(note->tabButton(), Qt::RightButton);
        QTest::mouseRelease(note->tabButton(), Qt::RightButton);
        note->bellCheck();
        QCOMPARE(f->t.fakes.sound->playedPaths(), QStringList { sound.fileName() });
        // An attached WAV is played through the sound port and not started as a program.
        QVERIFY(f->t.fakes.shell->commandLines().isEmpty());
    }

    void cancelledChooserShowsTheChooseCaptionAgain()
    {
        type(u"keep me"_qs);
        whenChooserOpens([](FileChooser &chooser) { QTest::mouseClick(chooser.cancelButton(), Qt::LeftButton); });
        QTest::mouseClick(composer->fileButton(), Qt::LeftButton);
        QCOMPARE(composer->attachedFile(), QString());
        QCOMPARE(box()->toPlainText(), u"keep me");
        QCOMPARE(composer->fileButton()->text(), u"選択");
    }

    void chooserClosesWithTheProgram()
    {
        whenChooserOpens([this](FileChooser &chooser) {
            chooser.nameBox()->setText(u"x.wav"_qs);
            // Closes the chooser from outside while a name stands in its box. That name must not
            // be taken, as it would be with the OK button.
            composer->closeFileChooser();
        });
        QTest::mouseClick(composer->fileButton(), Qt::LeftButton);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(composer->attachedFile(), QString());
    }

    // A deleted note's text comes back after what is being typed; its look only into an empty composer.
    void deletedTextComesBackAndReturnsToItsSlotsPlace_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("composed");
        QTest::addColumn<double>("points");
        QTest::addColumn<QColor>("background");
        // Despite its name, this column is compared with PSTX_3, the background code: 6 is the
        // green of the deleted note, 2 the composer's white.
        QTest::addColumn<QString>("sizeCode");
        QTest::newRow("empty composer") << QString() << u"three"_qs << 15.0 << QColor(0, 255, 0) << u"6"_qs;
        QTest::newRow("text being typed")
            << u"typed before"_qs << u"typed before\n\nthree"_qs << 12.0 << QColor(255, 255, 255) << u"2"_qs;
    }

    void deletedTextComesBackAndReturnsToItsSlotsPlace()
    {
        QFETCH(QString, typed);
        QFETCH(QString, composed);
        QFETCH(double, points);
        QFETCH(QColor, background);
        QFETCH(QString, sizeCode);
        f->prepareSlot(1, "one");
        f->prepareSlot(3, "three");
        // Size code 4 is 15 points. Only the row with an empty composer expects it, together with
        // the green background.
        f->setKey(u"MOVEFORM_3"_qs, u"PSTX_1"_qs, u"4"_qs);
        f->setKey(u"MOVEFORM_3"_qs, u"PSTX_3"_qs, u"6"_qs);
        // Slot 2 has a saved place but no note. At 15 units to the pixel, 1500 and 3000 are the
        // (100, 200) expected below.
        f->setKey(u"Sample_FormPos2"_qs, u"FormLeft"_qs, u"1500"_qs);
        f->setKey(u"Sample_FormPos2"_qs, u"FormTop"_qs, u"3000"_qs);
        f->desk->openStartupNotes();
        type(typed);

        // The right click asks before it deletes, so the answer has to be ready first.
        f->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        QTest::mousePress(f->note(3)->textLabel(), Qt::RightButton);
        // Deleting the note does not fill the box by itself; this call brings the text over.
        composer->restoreFromHandOver();
        QCOMPARE(box()->toPlainText(), composed);
        QCOMPARE(box()->font().pointSizeF(), points);
        QCOMPARE(box()->palette().color(QPalette::Base), background);

        create();
        // Slot 3 is free again, but slot 2 is the first free one, so the new note takes its number
        // and its saved place.
        NoteWindow *note = f->note(2);
        QVERIFY(note);
        QCOMPARE(note->text(), composed);
        QCOMPARE(note->pos(), QPoint(100, 200));
        QCOMPARE(note->textLabel()->font().pointSizeF(), points);
        QCOMPARE(f->key(u"MOVEFORM_2"_qs, u"PSTX_3"_qs), sizeCode);
    }

    // With no deleted note to bring back, the call must neither clear the box nor add the text a
    // second time.
    void activationKeepsWhatIsBeingTyped()
    {
        type(u"half a thought"_qs);
        composer->restoreFromHandOver();
        QCOMPARE(box()->toPlainText(), u"half a thought");
    }
};

QTEST_MAIN(NoteComposerTest)
#include "NoteComposerTest.moc"
