/*
 * Drives the note editor through real mouse clicks, key clicks and window activation, then
 * compares what the notes, the text files, the settings keys and the shared hand-over state hold
 * afterwards. A test sets its keys, writes and opens the note slots, double-clicks a note to fill
 * the editor, changes the text and leaves by the update button, the cancel button or closing.
 * Updated text takes two routes: into the slot's file, and through the hand-over state to the
 * note, which is checked once its window is active. Message boxes, clipboard, clock and failing
 * saves come from fakes, so answers, times and errors are set before the click that needs them.
 */
#include "NoteDeskFixture.h"

#include "notes/NoteEditor.h"
#include "notes/NoteStore.h"
#include "notes/NoteTexts.h"
#include "platform/forms/PictureButton.h"

#include <QDir>

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cerrno>
#include <cstdio>

// Qt Test runs the private slots as tests and feeds a slot from its namesake ending in _data, once
// per row. The helpers therefore sit in the plain private section, where they are not taken for
// tests.
class NoteEditorTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt by init() and dropped by cleanup() around each test and each data row, so keys,
    // files and recorded messages never carry over. cleanup() also runs after a failed check has
    // left a test early.
    std::unique_ptr<NoteDeskFixture> f;

    // The desk has one editor for its notes, so this returns the same object whichever note was
    // double-clicked.
    NoteEditor &editor() { return f->desk->editor(); }

    // Each slot gets the text "text of note N", which later checks compare byte for byte. Keys
    // that a test wants in place must be set before this call.
    void openNotes(std::initializer_list<int> numbers)
    {
        for (int slot : numbers)
            f->prepareSlot(slot, "text of note " + QByteArray::number(slot));
        f->desk->openStartupNotes();
        // The windows exist only after openStartupNotes(), so the timers are stopped in a second
        // loop. A bell timer left running could fire in the middle of a test.
        for (int slot : numbers)
            f->note(slot)->bellTimer().stop();
    }
    void doubleClick(int slot) { QTest::mouseDClick(f->note(slot)->textLabel(), Qt::LeftButton); }
    // Waits until the window system reports the window active and returns false on timeout, so
    // callers wrap it in QVERIFY. Tests activate a note before reading text that was handed back
    // to it.
    bool activate(QWidget *window)
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
    // Replaces the whole text, since both ways of entering it overwrite the selection made first.
    void typeNewText(const QString &text)
    {
        // Key clicks carry Latin-1 only; other text arrives as an input method would commit it.
        editor().textBox()->selectAll();
        // The two encodings agree only for pure ASCII: "kept" gives the same four bytes in both,
        // while "é" is one byte in Latin-1 and two in UTF-8 and so takes the other branch.
        if (text.toLatin1() == text.toUtf8())
            QTest::keyClicks(editor().textBox(), text);
        else
            editor().textBox()->insertPlainText(text);
    }

private slots:
    void init() { f = std::make_unique<NoteDeskFixture>(); }
    void cleanup() { f.reset(); }

    void doubleClickFillsTheEditor_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("bellValue");
        QTest::addColumn<QString>("fileValue");
        // "X" is the stored value for no bell time, and an empty file key means no file; both show
        // the same "not set" caption.
        QTest::newRow("nothing set") << "X"
                                     << ""
                                     << "未設定"
                                     << "未設定";
        QTest::newRow("bell and file") << "2030/01/01 10:00"
                                       << "/home/u/My Music/ALARM.WAV"
                                       << "2030/01/01 10:00"
                                       << "ALARM.WAV";
        QTest::newRow("a Windows path") << "X"
                                        << "C:\\WAV\\BELL.WAV"
                                        << "未設定"
                                        << "BELL.WAV";
        // With no slash or backslash to cut at, the drive colon has to end the path part:
        // "A:MEMO.TXT" shows as "MEMO.TXT".
        QTest::newRow("a drive without a folder") << "X"
                                                  << "A:MEMO.TXT"
                                                  << "未設定"
                                                  << "MEMO.TXT";
    }
    void doubleClickFillsTheEditor()
    {
        QFETCH(QString, time);
        QFETCH(QString, file);
        QFETCH(QString, bellValue);
        QFETCH(QString, fileValue);
        f->setKey(u"MOVEFORM_3"_qs, u"TIME_1"_qs, time);
        f->setKey(u"MOVEFORM_3"_qs, u"FILE_1"_qs, file);
        openNotes({ 3 });
        doubleClick(3);
        QVERIFY(editor().isVisible());
        QCOMPARE(editor().objectName(), u"MOVE_EDIT");
        QCOMPARE(editor().windowTitle(), u"付箋 Text EDIT");
        QCOMPARE(editor().bellLabel()->text(), bellValue);
        QCOMPARE(editor().fileLabel()->text(), fileValue);
        QCOMPARE(editor().textBox()->toPlainText(), u"text of note 3");
        QCOMPARE(editor().textBox()->font().pointSizeF(), 12.0);
        QCOMPARE(editor().updateButton()->text(), u"更新");
        QCOMPARE(editor().cancelButton()->text(), u"ｷｬﾝｾﾙ");
        QStringList captions;
        // The fixed captions are looked up among all child labels, so the check does not depend on
        // their order or position.
        for (QLabel *label : editor().findChildren<QLabel *>())
            captions << label->text();
        QVERIFY(captions.contains(u"ﾀｲﾏｰ 設定値") && captions.contains(u"選択 ﾌｧｲﾙ"));
        QCOMPARE(f->handOver.editedNoteNumber, 3);
    }

    void updateHandsTheTextBackToItsOwnNoteOnly()
    {
        openNotes({ 1, 2 });
        doubleClick(1);
        typeNewText(u"新しい\nテキスト"_qs);
        // A note opened meanwhile clears the shared note number; the editor still answers for its own note.
        f->prepareSlot(5, "five");
        f->desk->openStartupNotes();
        QCOMPARE(f->handOver.editedNoteNumber, 0);
        QTest::mouseClick(editor().updateButton(), Qt::LeftButton);

        QVERIFY(!editor().isVisible());
        // The file holds Shift_JIS with CRLF line ends: the three characters before the break take
        // six bytes, the typed "\n" becomes "\r\n", and the four after it take eight.
        QCOMPARE(f->textBytes(1), QByteArray("\x90\x56\x82\xB5\x82\xA2\r\n\x83\x65\x83\x4C\x83\x58\x83\x67"));
        QCOMPARE(f->textBytes(2), QByteArray("text of note 2"));
        // Notes 2 and 5 are activated before note 1, so a note that picked up text meant for
        // another would show it here.
        QVERIFY(activate(f->note(2)));
        QVERIFY(activate(f->note(5)));
        QCOMPARE(f->note(2)->text(), u"text of note 2");
        QCOMPARE(f->note(5)->text(), u"five");
        QVERIFY(activate(f->note(1)));
        QCOMPARE(f->note(1)->text(), u"新しい\nテキスト");
        QCOMPARE(f->note(1)->textLabel()->text(), u"新しい\nテキスト");
        QCOMPARE(f->note(1)->width(), f->note(1)->textLabel()->width() + 18);
        // Placement keys count fifteen units to the pixel, so an editor 430 pixels wide is stored
        // as 6450.
        const QRect placed(editor().pos() * 15, editor().size() * 15);
        QCOMPARE(f->key(u"Sample_FormPos1"_qs, u"EDIT_W"_qs), QString::number(placed.width()));
        QCOMPARE(f->key(u"Sample_FormPos1"_qs, u"EDIT_H"_qs), QString::number(placed.height()));
        QCOMPARE(f->key(u"Sample_FormPos1"_qs, u"EDIT_T"_qs), QString::number(placed.top()));
        QCOMPARE(f->key(u"Sample_FormPos1"_qs, u"EDIT_L"_qs), QString::number(placed.left()));
    }

    void emptyTextIsRefused()
    {
        openNotes({ 1 });
        doubleClick(1);
        editor().textBox()->clear();
        QTest::mouseClick(editor().updateButton(), Qt::LeftButton);
        // The exact list also proves that a single message was shown.
        QCOMPARE(f->messageTexts(), QStringList { u"文章がありません。"_qs });
        QCOMPARE(f->t.fakes.dialogs->messageBoxes().at(0).style, unsigned(MessageBoxStyle::Ok));
        QVERIFY(editor().isVisible());
        QCOMPARE(f->textBytes(1), QByteArray("text of note 1"));
    }

    void aTextThatCannotBeSavedStaysInTheEditor_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        // The error is the errno value that the save reports; the reason is the sentence the user
        // must see for it.
        QTest::newRow("disk full") << ENOSPC << u"ディスクの空きがありません。"_qs;
        QTest::newRow("no permission") << EACCES << u"書き込みが許可されていません。"_qs;
    }
    void aTextThatCannotBeSavedStaysInTheEditor()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        openNotes({ 1 });
        doubleClick(1);
        typeNewText(u"kept"_qs);
        // The failure applies to one save: the second click below succeeds without anything being
        // reset.
        f->t.fakes.files->failSave(u"PST1.INI"_qs, error);
        QTest::mouseClick(editor().updateButton(), Qt::LeftButton);

        QCOMPARE(f->messageTexts(), QStringList { u"「PST1.INI」を保存できませんでした。\r\n"_qs + reason });
        QCOMPARE(f->t.fakes.dialogs->messageBoxes().at(0).title, u"注意");
        QVERIFY(editor().isVisible());
        // A failed save must leave all three places as they were: the editor keeps the typed text,
        // the file and the note keep the old one.
        QCOMPARE(editor().textBox()->toPlainText(), u"kept");
        QCOMPARE(f->textBytes(1), QByteArray("text of note 1"));
        QCOMPARE(f->note(1)->text(), u"text of note 1");

        // Once the disk has room again, the same click saves it.
        QTest::mouseClick(editor().updateButton(), Qt::LeftButton);
        QVERIFY(!editor().isVisible());
        QCOMPARE(f->textBytes(1), QByteArray("kept"));
    }

    // The user edits a copy of the note while another program (a file-sync tool, another computer) writes the file.
    void aStaleUpdateKeepsTheNewerFile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("replaced by rename") << u"rename"_qs << QByteArray("newer text");
        QTest::newRow("rewritten in place") << u"in place"_qs << QByteArray("newer text");
        // An empty "kept" means that no conflict copy and no message are expected. A deleted file
        // leaves nothing to preserve, and the update simply creates it again.
        QTest::newRow("deleted") << u"delete"_qs << QByteArray();
        QTest::newRow("untouched") << u"none"_qs << QByteArray();
        // The file is written again with equal bytes, so a check that went by the write alone
        // would report a conflict that is none.
        QTest::newRow("written again unchanged") << u"same"_qs << QByteArray();
    }
    void aStaleUpdateKeepsTheNewerFile()
    {
        QFETCH(QString, change);
        QFETCH(QByteArray, kept);
        openNotes({ 1 });
        doubleClick(1);
        const QString path = f->t.directory.filePath(u"PST1.INI"_qs);
        if (change == u"rename") {
            // Writes a complete second file and renames it over the note, so the path then leads
            // to a different file. It is closed first so that buffered bytes are written out
            // before the rename.
            QFile other(path + u".part"_qs);
            QVERIFY(other.open(QIODevice::WriteOnly) && other.write("newer text") == 10);
            other.close();
            QVERIFY(::rename(qPrintable(other.fileName()), qPrintable(path)) == 0);
        } else if (change == u"in place") {
            f->setText(1, "newer text");
        } else if (change == u"delete") {
            QVERIFY(QFile::remove(path));
        } else if (change == u"same") {
            f->setText(1, "text of note 1");
        }
        // The conflict copy is named from this clock: 2027-01-04 13:05:01 becomes
        // "20270104-130501".
        f->t.fakes.clock->setNow(QDateTime(QDate(2027, 1, 4), QTime(13, 5, 1)));
        typeNewText(u"mine"_qs);
        QTest::mouseClick(editor().updateButton(), Qt::LeftButton);

        QVERIFY(!editor().isVisible());
        // The user's text takes the note's own file in every row; newer content from elsewhere
        // survives in the copy beside it.
        QCOMPARE(f->textBytes(1), QByteArray("mine"));
        const QStringList copies = QDir(f->t.directory.path()).entryList({ u"PST1.sync-conflict-*"_qs });
        if (kept.isEmpty()) {
            QCOMPARE(copies, QStringList());
            QCOMPARE(f->messageTexts(), QStringList());
            return;
        }
        QCOMPARE(copies, QStringList { u"PST1.sync-conflict-20270104-130501.INI"_qs });
        QFile copy(f->t.directory.filePath(copies.at(0)));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), kept);
        QCOMPARE(
            f->messageTexts(),
            QStringList { u"「PST1.INI」はほかのプログラムで書き換えられていました。\r\n"
                          u"書き換えられた内容は「PST1.sync-conflict-20270104-130501.INI」に残してあります。"_qs });
    }

    // Another program writes the note after "更新" handed its text back: the note shows the newer file.
    void aTextArrivingAfterUpdateWinsOverTheHandBack()
    {
        openNotes({ 1, 2 });
        doubleClick(1);
        typeNewText(u"mine"_qs);
        QTest::mouseClick(editor().updateButton(), Qt::LeftButton);
        // Moves activation away from note 1, so that activating it later is a real change and
        // happens after the file was rewritten.
        QVERIFY(activate(f->note(2)));
        f->setText(1, "from the other computer");
        // Called directly in place of waiting for a file change to be noticed, which keeps the
        // order of events fixed.
        f->desk->followText(1);
        QVERIFY(activate(f->note(1)));
        QCOMPARE(f->note(1)->text(), u"from the other computer");
        doubleClick(1);
        QCOMPARE(editor().textBox()->toPlainText(), u"from the other computer");
    }

    // A note that exceeds what a note reads shows its first part; the editor says the rest goes on "更新".
    void aHugeNoteIsReadInPart()
    {
        // The filler is one byte per character, so the limit is the same number in the file and in
        // the shown text.
        QByteArray huge(NoteStore::textLimit, 'a');
        huge += "tail beyond the limit";
        f->prepareSlot(1, huge);
        f->desk->openStartupNotes();
        f->note(1)->bellTimer().stop();
        QCOMPARE(f->note(1)->text().size(), NoteStore::textLimit);
        doubleClick(1);
        QCOMPARE(f->messageTexts(), QStringList { NoteTexts::textCut.toString() });
        QCOMPARE(editor().textBox()->toPlainText().size(), NoteStore::textLimit);
        // Closed without "更新", the file keeps all of it.
        QTest::mouseClick(editor().cancelButton(), Qt::LeftButton);
        QCOMPARE(f->textBytes(1), huge);
        doubleClick(1);
        QTest::mouseClick(editor().updateButton(), Qt::LeftButton);
        // Updating writes back what the editor held, so the tail is gone from the file. Nobody
        // else changed the file, hence no conflict copy.
        QCOMPARE(f->textBytes(1), QByteArray(NoteStore::textLimit, 'a'));
        QCOMPARE(QDir(f->t.directory.path()).entryList({ u"PST1.sync-conflict-*"_qs }), QStringList());
    }

    void closingAnyOtherWayChangesNothing_data()
    {
        QTest::addColumn<bool>("cancelButton");
        QTest::newRow("ｷｬﾝｾﾙ") << true;
        QTest::newRow("close box") << false;
    }
    void closingAnyOtherWayChangesNothing()
    {
        QFETCH(bool, cancelButton);
        openNotes({ 1 });
        doubleClick(1);
        typeNewText(u"discarded"_qs);
        if (cancelButton)
            QTest::mouseClick(editor().cancelButton(), Qt::LeftButton);
        else
            editor().close();
        QVERIFY(!editor().isVisible());
        // Nothing may wait in the hand-over state, or the note would take up the discarded text on
        // its next activation.
        QCOMPARE(f->handOver.editedText, QString());
        QVERIFY(activate(f->note(1)));
        QCOMPARE(f->note(1)->text(), u"text of note 1");
        QCOMPARE(f->textBytes(1), QByteArray("text of note 1"));
        // The key was never written: leaving without an update does not save the editor's
        // placement either.
        QCOMPARE(f->key(u"Sample_FormPos1"_qs, u"EDIT_W"_qs), u"<missing>");
    }

    void openingForAnotherNoteClosesTheFirstUnsaved()
    {
        openNotes({ 1, 2 });
        doubleClick(1);
        typeNewText(u"never saved"_qs);
        // The editor is still open for note 1 here; switching drops that text without saving it or
        // handing it back.
        doubleClick(2);
        QVERIFY(editor().isOpenFor(2));
        QCOMPARE(editor().textBox()->toPlainText(), u"text of note 2");
        QCOMPARE(f->textBytes(1), QByteArray("text of note 1"));
        QVERIFY(activate(f->note(1)));
        QCOMPARE(f->note(1)->text(), u"text of note 1");
    }

    void placementIsPerSlotAndMinimisedIsNotSaved()
    {
        f->setKey(u"Sample_FormPos2"_qs, u"EDIT_W"_qs, u"4500"_qs);
        f->setKey(u"Sample_FormPos2"_qs, u"EDIT_H"_qs, u"2400"_qs);
        f->setKey(u"Sample_FormPos2"_qs, u"EDIT_T"_qs, u"1500"_qs);
        f->setKey(u"Sample_FormPos2"_qs, u"EDIT_L"_qs, u"750"_qs);
        openNotes({ 1, 2 });
        doubleClick(2);
        // 4500 / 15 = 300 and 2400 / 15 = 160 for the size, 750 / 15 = 50 and 1500 / 15 = 100 for
        // the position.
        QCOMPARE(editor().size(), QSize(300, 160));
        QCOMPARE(editor().pos(), QPoint(50, 100));
        QCOMPARE(editor().textBox()->geometry(),
                 QRect(0, NoteEditor::toolBarHeight, 300, 160 - NoteEditor::toolBarHeight));
        editor().resize(400, 250);
        QCOMPARE(editor().textBox()->geometry(),
                 QRect(0, NoteEditor::toolBarHeight, 400, 250 - NoteEditor::toolBarHeight));

        editor().showMinimized();
        QTest::mouseClick(editor().updateButton(), Qt::LeftButton);
        // The editor was resized to 400 pixels before it was minimised, so a save would have left
        // 6000 or the minimised size here instead of 4500.
        QCOMPARE(f->key(u"Sample_FormPos2"_qs, u"EDIT_W"_qs), u"4500");
        QCOMPARE(f->key(u"Sample_FormPos2"_qs, u"EDIT_L"_qs), u"750");

        doubleClick(1);
        // Slot 1 has no saved placement and gets the default size, not the one last used for slot
        // 2.
        QCOMPARE(editor().size(), QSize(430, 200));
    }

    void toolButtonsUseTheClipboard()
    {
        openNotes({ 1 });
        doubleClick(1);
        QPlainTextEdit *box = editor().textBox();
        FakeClipboard &clipboard = *f->t.fakes.clipboard;
        box->setPlainText(u"one\ntwo\nthree"_qs);
        QTextCursor cursor = box->textCursor();
        // Positions 2 to 6 cover "e", the line break and "tw". Cutting them joins "on" and "o",
        // and the cursor stays at 2, where the paste then lands.
        cursor.setPosition(2);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);

        QTest::mouseClick(editor().toolButton(EditorTool::Copy), Qt::LeftButton);
        QCOMPARE(clipboard.text(), u"e\ntw");
        QTest::mouseClick(editor().toolButton(EditorTool::Cut), Qt::LeftButton);
        QCOMPARE(box->toPlainText(), u"ono\nthree");
        clipboard.setText(u"[pasted]"_qs);
        QTest::mouseClick(editor().toolButton(EditorTool::Paste), Qt::LeftButton);
        QCOMPARE(box->toPlainText(), u"on[pasted]o\nthree");
        QTest::mouseClick(editor().toolButton(EditorTool::CopyAll), Qt::LeftButton);
        QCOMPARE(clipboard.text(), u"on[pasted]o\nthree");
        box->clear();
        // Copying everything from an empty box leaves the clipboard's earlier text alone.
        QTest::mouseClick(editor().toolButton(EditorTool::CopyAll), Qt::LeftButton);
        QCOMPARE(clipboard.text(), u"on[pasted]o\nthree");

        QTest::mousePress(editor().toolButton(EditorTool::Paste), Qt::LeftButton);
        QVERIFY(editor().toolButton(EditorTool::Paste)->bordered());
        QTest::mouseRelease(editor().toolButton(EditorTool::Paste), Qt::LeftButton);
        QVERIFY(!editor().toolButton(EditorTool::Paste)->bordered());
    }

    void deletionHandsTheTextBack()
    {
        f->setKey(u"MOVEFORM_2"_qs, u"PSTX_1"_qs, u"3"_qs);
        f->setKey(u"MOVEFORM_2"_qs, u"PSTX_2"_qs, u"7"_qs);
        f->setKey(u"MOVEFORM_2"_qs, u"PSTX_3"_qs, u"5"_qs);
        f->setKey(u"MOVEFORM_2"_qs, u"TIME_1"_qs, u"2030/01/01 10:00"_qs);
        f->setKey(u"Sample_FormPos2"_qs, u"EDIT_W"_qs, u"9999"_qs);
        openNotes({ 1, 2 });
        doubleClick(1);
        // A QPointer turns null when the window is destroyed, which lets the test watch for that
        // without touching a dead object.
        QPointer<NoteWindow> note = f->note(2);

        // The answer is queued before the press because the question is asked and answered while
        // the press is being handled.
        f->t.fakes.dialogs->answerNextMessageBox(DialogResult::Cancel);
        QTest::mousePress(note->textLabel(), Qt::RightButton);
        QVERIFY(note->isVisible());
        QVERIFY(f->handOver.inUse(2));

        f->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        QTest::mousePress(note->textLabel(), Qt::RightButton);
        const MessageBoxCall &question = f->t.fakes.dialogs->messageBoxes().back();
        QCOMPARE(question.text, u"消去しても良いですか？");
        QCOMPARE(question.title, u"確認しまーす。");
        QCOMPARE(question.style, unsigned(MessageBoxStyle::OkCancel | MessageBoxStyle::IconQuestion));
        QCOMPARE(f->t.fakes.dialogs->messageBoxes().size(), size_t(2));

        QVERIFY(!f->handOver.windowOpen(2));
        // The window is marked closed at once but may be destroyed later, so this keeps running
        // the event loop until the pointer is null.
        QTRY_VERIFY(!note);
        QVERIFY(f->mainWindow.isVisible());
        QCOMPARE(f->handOver.composerText, u"text of note 2");
        // The three look values set above return to the composer in key order, together with the
        // text.
        QCOMPARE(f->handOver.composerLook, (NoteLook { u"3"_qs, u"7"_qs, u"5"_qs }));
        QVERIFY(!f->handOver.inUse(2));
        QCOMPARE(f->key(u"FORMS1"_qs, u"FOX_2"_qs), u"0");
        QCOMPARE(f->key(u"MOVEFORM_2"_qs, u"TIME_1"_qs), u"X");
        QCOMPARE(f->key(u"MOVEFORM_2"_qs, u"PASS"_qs), QString());
        // Deletion resets the slot's editor placement: the width of 9999 goes back to 6450, which
        // is 430 pixels, and the left edge is centred. On a screen 1920 pixels wide that is (28800
        // - 6450) / 2 = 11175.
        QCOMPARE(f->key(u"Sample_FormPos2"_qs, u"EDIT_W"_qs), u"6450");
        QCOMPARE(f->key(u"Sample_FormPos2"_qs, u"EDIT_L"_qs),
                 QString::number((QGuiApplication::primaryScreen()->availableGeometry().width() * 15 - 6450) / 2));
        // Deleting a note frees its slot but leaves the text file in place.
        QCOMPARE(f->textBytes(2), QByteArray("text of note 2"));
        // The editor of another note keeps its work.
        QVERIFY(editor().isOpenFor(1));
        QVERIFY(f->note(1)->isVisible());
    }

    void deletingTheEditedNoteClosesTheEditor()
    {
        openNotes({ 1 });
        doubleClick(1);
        f->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        QTest::mousePress(f->note(1)->textLabel(), Qt::RightButton);
        QVERIFY(!editor().isVisible());
    }

    void closeAllSavesEveryNoteAndDropsTheEditor()
    {
        openNotes({ 1, 4 });
        doubleClick(4);
        typeNewText(u"unsaved"_qs);
        f->note(4)->move(30, 45);
        f->desk->closeAll();
        QVERIFY(!editor().isVisible());
        QVERIFY(!f->handOver.windowOpen(1) && !f->handOver.windowOpen(4));
        // 30 * 15 = 450 and 45 * 15 = 675.
        QCOMPARE(f->key(u"Sample_FormPos4"_qs, u"FormLeft"_qs), u"450");
        QCOMPARE(f->key(u"Sample_FormPos4"_qs, u"FormTop"_qs), u"675");
        // The slot stays marked as used, unlike after a deletion, which sets this key to "0".
        QCOMPARE(f->key(u"FORMS1"_qs, u"FOX_4"_qs), u"1");
        QCOMPARE(f->textBytes(4), QByteArray("text of note 4"));
    }
};

// Supplies a main() with the application object that widgets need. The generated moc code is
// included after it because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(NoteEditorTest)
#include "NoteEditorTest.moc"
