/*
 * Drives real note windows with simulated mouse events and checks what they show, ask, play, start
 * and save. The usual path is to plant a slot's keys and text, let the desk open its startup
 * notes, act on the NoteWindow and read the raw settings keys afterwards, often after closing the
 * note. Dialogs, clock, sound and shell are fakes: answers are queued before the click that needs
 * them, and recorded calls are inspected later. The fixture is replaced for each test, and
 * openNote stops the bell timer, so a bell rings when a test calls bellCheck itself.
 */
#include "NoteDeskFixture.h"

#include "core/PasswordDigest.h"
#include "core/settings/ServiceSettings.h"
#include "notes/BellActions.h"
#include "platform/forms/PictureButton.h"
#include "platform/ports/DataFolderWatch.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <cstdio>

namespace {

// The sizes a note can take: open, folded by a click on its tab, and folded because it has a bell.
// sizeOf turns them into pixels.
enum class Size { Open, Folded, BellFolded };

// A folded note shows just the 18-pixel strip of its tab. One folded for its bell is a pixel
// narrower, so a size check can tell the two states apart.
constexpr QSize foldedSize { 18, 40 };
constexpr QSize bellFoldedSize { 17, 40 };

const QString passwordIsSet = QStringLiteral("パスワードが設定してあります。");
const QString confirmTitle = QStringLiteral("確認しまーす。");

// The label starts 18 pixels in, to the right of the tab. The size is taken from the label because
// it depends on the text and font.
QSize openSize(const NoteWindow &note)
{
    return { note.textLabel()->width() + 18, note.textLabel()->height() };
}

QSize sizeOf(const NoteWindow &note, Size size)
{
    switch (size) {
    case Size::Open:
        return openSize(note);
    case Size::Folded:
        return foldedSize;
    case Size::BellFolded:
        return bellFoldedSize;
    }
    // No named value gets here; the line gives every path a return value.
    return {};
}

// The password prompts share one layout: a first line, nine CR LF pairs and a last line.
QString passwordPrompt(const QString &first, const QString &last)
{
    return first + QStringLiteral("\r\n").repeated(9) + last;
}

} // namespace

// Lets test tables carry these enums as column types. The macro specialises a Qt template and so
// must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(NoteWindow::Tab)
Q_DECLARE_METATYPE(Size)

class NoteWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<NoteDeskFixture> f;

    // Keys that a note reads when it opens must be set before this call. It may be called again
    // for another slot while notes are open. The result is null when the desk opened no note for
    // the slot.
    NoteWindow *openNote(int slot = 1, const QByteArray &text = "note text")
    {
        f->prepareSlot(slot, text);
        f->desk->openStartupNotes();
        NoteWindow *note = f->note(slot);
        if (note)
            note->bellTimer().stop();
        return note;
    }
    // Sends both halves of a click, because the tab acts on the press as well as on the release: a
    // bell note opens while the button is held.
    void clickTab(NoteWindow *note, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(note->tabButton(), button);
        QTest::mouseRelease(note->tabButton(), button);
    }
    // Picks Yes (bell dialog) or No (password dialog) in the tab's menu.
    void openMenu(NoteWindow *note, DialogResult choice)
    {
        // Queued before the click, since the menu box asks for its answer while the click is still
        // being handled.
        f->t.fakes.dialogs->answerNextMessageBox(choice);
        clickTab(note, Qt::RightButton);
    }
    void setBell(NoteWindow *note, const QString &answer)
    {
        // Input boxes and message boxes take their answers from separate queues, so this one can
        // wait while the menu's is used. An empty answer removes the bell.
        f->t.fakes.dialogs->answerNextInputBox(answer);
        openMenu(note, DialogResult::Yes);
    }
    void setPassword(NoteWindow *note, const QString &first, const QString &second)
    {
        // The first answer goes to the entry box and the second to the confirmation. This order
        // holds for a note without a password; one that has a password asks a single time, to
        // release it.
        f->t.fakes.dialogs->answerNextInputBox(first);
        f->t.fakes.dialogs->answerNextInputBox(second);
        openMenu(note, DialogResult::No);
    }

private slots:
    // Qt Test calls this before each test function and each data row, so rows share no keys,
    // files, windows or queued answers.
    void init() { f = std::make_unique<NoteDeskFixture>(); }
    // Destroys the desk and its windows at the end of the test instead of leaving them until the
    // next init.
    void cleanup() { f.reset(); }

    // Another program writes the note's file while she runs; the file is watched as the program watches it.
    void aTextWrittenOnDiskIsShown_data()
    {
        QTest::addColumn<QByteArray>("arriving"); // "<deleted>": the file is removed
        QTest::addColumn<bool>("folded");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a longer text") << QByteArray("a newer text,\r\nlonger than the old one") << false
                                       << u"a newer text,\nlonger than the old one"_qs;
        QTest::newRow("into a folded note") << QByteArray("newer") << true << u"newer"_qs;
        // An empty file, one of zero bytes and a deleted one must not wipe the note: the old text
        // stays on show.
        QTest::newRow("an empty file") << QByteArray() << false << u"note text"_qs;
        QTest::newRow("a file only begun") << QByteArray(16, '\0') << false << u"note text"_qs;
        QTest::newRow("the file deleted") << QByteArray("<deleted>") << false << u"note text"_qs;
    }
    void aTextWrittenOnDiskIsShown()
    {
        QFETCH(QByteArray, arriving);
        QFETCH(bool, folded);
        QFETCH(QString, shown);
        NoteWindow *note = openNote();
        if (folded)
            clickTab(note);
        // Taken after the fold, so for a folded note this is the folded size.
        const QSize before = note->size();
        DataFolderWatch watch(f->t.directory.path());
        // The watch reports a file name, and its fourth character is the slot: "PST1.INI" gives 1.
        connect(&watch, &DataFolderWatch::fileChanged, this,
                [this](const QString &name) { f->desk->followText(name.mid(3, 1).toInt()); });
        const QString path = f->t.directory.filePath(u"PST1.INI"_qs);
        if (arriving == "<deleted>") {
            QVERIFY(QFile::remove(path));
        } else {
            // The new text is written under another name and then renamed over the note's file, so
            // the file changes in one step.
            QFile part(f->t.directory.filePath(u".syncthing.PST1.INI.tmp"_qs));
            QVERIFY(part.open(QIODevice::WriteOnly) && part.write(arriving) == arriving.size());
            // Closing flushes what QFile still buffers; otherwise the rename could put an
            // incomplete file in place.
            part.close();
            // std::rename replaces an existing file, which QFile::rename refuses to do.
            QVERIFY(std::rename(qPrintable(part.fileName()), qPrintable(path)) == 0);
        }
        // Here nothing may change, so there is no event to wait for. The test waits 200
        // milliseconds past the watch's settling time and then checks that text and size are the
        // old ones.
        if (shown == u"note text") {
            QTest::qWait(DataFolderWatch::settleMilliseconds + 200);
            QCOMPARE(note->text(), shown);
            QCOMPARE(note->size(), before);
            return;
        }
        QTRY_COMPARE(note->text(), shown);
        QCOMPARE(note->textLabel()->text(), shown);
        // A folded note takes the new text but stays folded.
        if (folded) {
            QCOMPARE(note->size(), before);
            return;
        }
        QCOMPARE(note->width(), note->textLabel()->width() + NoteWindow::tabWidth);
        QVERIFY(note->width() > before.width() && note->height() > before.height());
        // The file still holds exactly the arrived bytes, so showing the text has not saved the
        // note over them.
        QCOMPARE(f->textBytes(1), arriving);
    }

    // Another program sets slot 1 free and slot 3 in use in the settings file.
    void inUseFlagsFollowTheSettingsFile()
    {
        openNote(1, "first");
        openNote(2, "second");
        f->setText(3, "third, from the other computer");
        {
            // A second settings object on the same path plays the other program. The block ends it
            // and its batch before the fixture's own settings are reloaded.
            SettingsFile other(f->t.settings.path(), *f->t.fakes.files, NewFileMode::Private);
            SettingsBatch batch(other);
            batch.writeSetting(u"FORMS1"_qs, u"FOX_1"_qs, u"0"_qs);
            batch.writeSetting(u"FORMS1"_qs, u"FOX_3"_qs, u"1"_qs);
            batch.writeSetting(u"MOVEFORM_3"_qs, u"TIME_1"_qs, u"X"_qs);
            batch.writeSetting(u"MOVEFORM_3"_qs, u"PSTX_3"_qs, u"5"_qs);
        }
        // The reload must come first, because the desk judges the flags by the fixture's settings
        // object, which does not yet know what was written through the other one.
        f->t.settings.reload();
        f->desk->followInUse();

        // Polled, as the window may go away only once the event loop has run.
        QTRY_VERIFY(!f->note(1));
        QVERIFY(f->note(2) && f->note(2)->isVisible());
        QVERIFY(f->note(3) && f->note(3)->isVisible());
        // The desk opened this note, not openNote, so its timer has to be stopped here.
        f->note(3)->bellTimer().stop();
        QCOMPARE(f->note(3)->text(), u"third, from the other computer");
        QCOMPARE(f->note(3)->textLabel()->palette().color(QPalette::Window), QColor(255, 255, 0));
        QCOMPARE(f->handOver.composerText, QString());
        // The note that went away must not write its own flag back as 1, and its text file stays
        // as it was.
        QCOMPARE(f->key(u"FORMS1"_qs, u"FOX_1"_qs), u"0");
        QCOMPARE(f->textBytes(1), QByteArray("first"));
    }

    void opensTheStartupNotesAsTheyWereLeft_data()
    {
        QTest::addColumn<QString>("time"); // "<none>": no key
        QTest::addColumn<QString>("fold");
        QTest::addColumn<NoteWindow::Tab>("tab");
        QTest::addColumn<Size>("size");
        QTest::addColumn<QString>("bellTime");
        QTest::newRow("plain") << "X"
                               << "0" << NoteWindow::Tab::Plain << Size::Open << "";
        QTest::newRow("plain, folded") << "X"
                                       << "1" << NoteWindow::Tab::Plain << Size::Folded << "";
        // A note with a bell opens folded to its bell even though no fold was saved. A saved fold
        // of 1 takes precedence and gives the wider folded size.
        QTest::newRow("bell") << "2030/01/01 10:00"
                              << "" << NoteWindow::Tab::Bell << Size::BellFolded << "2030/01/01 10:00";
        QTest::newRow("bell, folded: the fold wins")
            << "2030/01/01 10:00"
            << "1" << NoteWindow::Tab::Bell << Size::Folded << "2030/01/01 10:00";
        QTest::newRow("two-digit year") << "96/01/02 08:30"
                                        << "0" << NoteWindow::Tab::Bell << Size::BellFolded << "1996/01/02 08:30";
        // An absent key reads as an empty time. That differs from the stored X, which means no
        // bell, so the note comes up with the bell tab but no time.
        QTest::newRow("no bell key") << "<none>"
                                     << "" << NoteWindow::Tab::Bell << Size::BellFolded << "";
        QTest::newRow("fold judged by its first character") << "X"
                                                            << "12" << NoteWindow::Tab::Plain << Size::Folded << "";
    }
    void opensTheStartupNotesAsTheyWereLeft()
    {
        QFETCH(QString, time);
        QFETCH(QString, fold);
        QFETCH(NoteWindow::Tab, tab);
        QFETCH(Size, size);
        QFETCH(QString, bellTime);
        f->setKey(u"FORMS1"_qs, u"FOX_2"_qs, u"1"_qs);
        f->setText(2, "first line\r\nsecond, longer line");
        // Left unwritten for this row, because even an empty value would make the key exist.
        if (time != u"<none>")
            f->setKey(u"MOVEFORM_2"_qs, u"TIME_1"_qs, time);
        f->setKey(u"MOVEFORM_2"_qs, u"PSTX_4"_qs, fold);
        // Opened without openNote, which would stop the bell timer that is checked below.
        f->desk->openStartupNotes();

        QVERIFY(!f->note(1) && !f->note(3));
        NoteWindow *note = f->note(2);
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->objectName(), u"MoveForm2");
        QVERIFY(note->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(note->textLabel()->text(), u"first line\nsecond, longer line");
        QCOMPARE(note->textLabel()->mapTo(note, QPoint()), QPoint(18, 0));
        QCOMPARE(note->tab(), tab);
        QCOMPARE(note->size(), sizeOf(*note, size));
        QCOMPARE(note->bellTime(), bellTime);
        // Demands an armed bell only of notes with the bell tab; a plain note passes either way.
        QVERIFY(note->bellArmed() || tab == NoteWindow::Tab::Plain);
        QVERIFY(f->handOver.inUse(2) && f->handOver.windowOpen(2));
        // The bell is checked once a second from the moment the note opens, while the half-second
        // ringing timer waits until a bell rings.
        QVERIFY(note->bellTimer().isActive() && note->bellTimer().interval() == 1000);
        QVERIFY(!note->ringingTimer().isActive() && note->ringingTimer().interval() == 500);

        // A missing bell key never rings and is saved as "no bell".
        if (time == u"<none>") {
            f->t.fakes.clock->setNow({ QDate(2040, 1, 1), QTime(0, 0) });
            note->bellCheck();
            QCOMPARE(note->tab(), NoteWindow::Tab::Bell);
            QVERIFY(note->bellArmed());
        }
        note->close();
        // Closing writes back the time the note holds, so "96/01/02 08:30" is in the file with its
        // full year 1996 from then on. An empty time is written as X.
        QCOMPARE(f->key(u"MOVEFORM_2"_qs, u"TIME_1"_qs), bellTime.isEmpty() ? u"X"_qs : bellTime);
        QVERIFY(!f->handOver.windowOpen(2));
    }

    void looksFollowTheCodes_data()
    {
        QTest::addColumn<QString>("sizeCode");
        QTest::addColumn<QString>("textCode");
        QTest::addColumn<QString>("backCode");
        QTest::addColumn<double>("points");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("back");
        QTest::newRow("red on yellow, 16.5") << "3"
                                             << "7"
                                             << "5" << 16.5 << QColor(255, 0, 0) << QColor(255, 255, 0);
        QTest::newRow("white on blue, 8.25") << "2"
                                             << "2"
                                             << "4" << 8.25 << QColor(Qt::white) << QColor(0, 0, 255);
        // None of the three codes stands for a look here, and the empty one behaves like the
        // unknown ones.
        QTest::newRow("unknown codes keep the design look") << "7"
                                                            << "0"
                                                            << "" << 13.5 << QColor(Qt::black) << QColor(Qt::white);
    }
    void looksFollowTheCodes()
    {
        QFETCH(QString, sizeCode);
        QFETCH(QString, textCode);
        QFETCH(QString, backCode);
        QFETCH(double, points);
        QFETCH(QColor, text);
        QFETCH(QColor, back);
        // The codes are set before openNote, because a note takes its look when it opens.
        f->setKey(u"MOVEFORM_1"_qs, u"PSTX_1"_qs, sizeCode);
        f->setKey(u"MOVEFORM_1"_qs, u"PSTX_2"_qs, textCode);
        f->setKey(u"MOVEFORM_1"_qs, u"PSTX_3"_qs, backCode);
        NoteWindow *note = openNote();
        QCOMPARE(note->textLabel()->font().pointSizeF(), points);
        QCOMPARE(note->textLabel()->palette().color(QPalette::WindowText), text);
        QCOMPARE(note->textLabel()->palette().color(QPalette::Window), back);
        // The window itself takes the back colour too, not just the label on it.
        QCOMPARE(note->palette().color(QPalette::Window), back);
    }

    void tabFoldsAndPeeks()
    {
        NoteWindow *note = openNote(1, "a note wide enough to fold");
        const QSize open = note->size();
        clickTab(note);
        QCOMPARE(note->size(), foldedSize);
        QCOMPARE(note->fold(), u"1");
        clickTab(note);
        QCOMPARE(note->size(), open);
        QCOMPARE(note->fold(), u"0");
        // This third click leaves the note folded, so that closing has a 1 to save.
        clickTab(note);
        note->close();
        QCOMPARE(f->key(u"MOVEFORM_1"_qs, u"PSTX_4"_qs), u"1");

        // Slot 3 is used because slot 1 now has a saved fold, which would hide the bell's own
        // size.
        NoteWindow *belled = openNote(3, "with a bell");
        setBell(belled, u"2030/01/01 10:00"_qs);
        QCOMPARE(belled->size(), bellFoldedSize);
        // Press and release are sent apart to look at the state between them: the note is open and
        // its tab bordered only while the button is held.
        QTest::mousePress(belled->tabButton(), Qt::LeftButton);
        QCOMPARE(belled->size(), openSize(*belled));
        QVERIFY(belled->tabButton()->bordered());
        QTest::mouseRelease(belled->tabButton(), Qt::LeftButton);
        QCOMPARE(belled->size(), bellFoldedSize);
        QVERIFY(!belled->tabButton()->bordered());
        // Peeking leaves no trace in the fold, so the note would not be saved as folded by hand.
        QCOMPARE(belled->fold(), QString());
    }

    void menuAsksWithItsExactText()
    {
        NoteWindow *note = openNote();
        // Cancel leads to neither dialog, which the empty list of input boxes confirms at the end.
        openMenu(note, DialogResult::Cancel);
        const std::vector<MessageBoxCall> &boxes = f->t.fakes.dialogs->messageBoxes();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].text,
                 u"時間を設定　＆　パスワード設定\n\n 時間　      ﾊﾟｽﾜｰﾄﾞﾓｰﾄﾞ\n(はい)       (いいえ)"_qs);
        QCOMPARE(boxes[0].title, confirmTitle);
        QCOMPARE(boxes[0].style, unsigned(MessageBoxStyle::YesNoCancel | MessageBoxStyle::IconQuestion));
        QVERIFY(f->t.fakes.dialogs->inputBoxes().empty());
    }

    void bellDialog_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<NoteWindow::Tab>("tab");
        QTest::addColumn<QString>("bellTime");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("fixed layout") << "2030/01/02 03:04" << NoteWindow::Tab::Bell << "2030/01/02 03:04"
                                      << "2030/01/02 03:04" << QStringList();
        // The time may be typed without leading zeros, but it is kept and saved in the fixed
        // layout.
        QTest::newRow("no leading zeros: stored fixed")
            << "2030/1/2 3:04" << NoteWindow::Tab::Bell << "2030/01/02 03:04"
            << "2030/01/02 03:04" << QStringList();
        QTest::newRow("empty: no bell") << "" << NoteWindow::Tab::Plain << ""
                                        << "X" << QStringList();
        // A date without a time is accepted halfway: the note remembers it and shows the plain
        // tab, while the settings file keeps the old 1999 value even after closing.
        QTest::newRow("a date without a time: memory only") << "2030/01/02" << NoteWindow::Tab::Plain << "2030/01/02"
                                                            << "1999/09/09 09:09" << QStringList();
        // A wrong date gives a message and clears the bell, so X replaces the old time.
        QTest::newRow("not a date") << "2030/13/45 10:00" << NoteWindow::Tab::Plain << ""
                                    << "X" << QStringList { u"時間の指定方法が正しくありません。"_qs };
    }
    void bellDialog()
    {
        QFETCH(QString, answer);
        QFETCH(NoteWindow::Tab, tab);
        QFETCH(QString, bellTime);
        QFETCH(QString, saved);
        QFETCH(QStringList, messages);
        // The old time serves twice: the dialog has to suggest it, and the saved key shows whether
        // it was replaced.
        f->setKey(u"MOVEFORM_1"_qs, u"TIME_1"_qs, u"1999/09/09 09:09"_qs);
        NoteWindow *note = openNote();
        // Started by hand, so that the later check that the dialog stops the ringing has something
        // to stop.
        note->ringingTimer().start();
        setBell(note, answer);

        const std::vector<InputBoxCall> &boxes = f->t.fakes.dialogs->inputBoxes();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].title, u"アラーム 時計");
        QCOMPARE(boxes[0].prompt,
                 u"アラーム時間入力\r\n\r\n\r\nベルが鳴ります、呼び出しの時間を設定して下さい。"
                 "\r\n\r\n\r\n\r\n\r\n年月日時間設定\r\nYYYY/MM/NN hh:mm "_qs);
        QCOMPARE(boxes[0].defaultText, u"1999/09/09 09:09");
        QCOMPARE(boxes[0].masking, InputMasking::Plain);
        // The first message box is the tab's menu, so the comparison starts at the second.
        QCOMPARE(f->messageTexts().mid(1), messages);
        QCOMPARE(note->tab(), tab);
        QCOMPARE(note->bellTime(), bellTime);
        QVERIFY(!note->ringingTimer().isActive());
        if (tab == NoteWindow::Tab::Bell)
            QCOMPARE(note->size(), bellFoldedSize);
        // The open size is checked only for a removed bell; the other two plain rows make no claim
        // about size.
        if (answer.isEmpty())
            QCOMPARE(note->size(), openSize(*note));
        note->close();
        QCOMPARE(f->key(u"MOVEFORM_1"_qs, u"TIME_1"_qs), saved);
    }

    void bellSuggestsTheCurrentTimeWhenThereIsNone()
    {
        f->t.fakes.clock->setNow({ QDate(2024, 5, 6), QTime(7, 8, 9) });
        NoteWindow *note = openNote();
        setBell(note, QString());
        // The suggestion is the clock's time without its seconds: 07:08:09 becomes 07:08.
        QCOMPARE(f->t.fakes.dialogs->inputBoxes().at(0).defaultText, u"2024/05/06 07:08");
    }

    void bellCheckRingsFromItsTime_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("rings");
        // The bell counts as due from the start of its minute: 10:29:59 is too early for 10:30,
        // and 10:30:00 is not.
        QTest::newRow("a second before") << QTime(10, 29, 59) << false;
        QTest::newRow("at its minute") << QTime(10, 30, 0) << true;
        QTest::newRow("after it") << QTime(18, 0, 0) << true;
    }
    void bellCheckRingsFromItsTime()
    {
        QFETCH(QTime, now);
        QFETCH(bool, rings);
        f->setKey(u"MOVEFORM_1"_qs, u"TIME_1"_qs, u"2024/04/01 10:30"_qs);
        NoteWindow *note = openNote();
        // Set to the day of the bell, so that only the time of day in the row decides.
        f->t.fakes.clock->setNow({ QDate(2024, 4, 1), now });
        note->bellCheck();
        QCOMPARE(note->ringingTimer().isActive(), rings);
        // Ringing disarms the bell, which is why the second bellCheck further down plays nothing
        // more.
        QCOMPARE(note->bellArmed(), !rings);
        QCOMPARE(f->t.fakes.sound->plays().size(), size_t(rings ? 3 : 0));
        // A note opens out when it rings and stays folded to its bell until then.
        QCOMPARE(note->size(), rings ? openSize(*note) : bellFoldedSize);
        if (!rings)
            return;

        // Ringing: the frames alternate every tick, a left click changes nothing, the bell rings once only.
        note->ringingTick();
        QCOMPARE(note->tab(), NoteWindow::Tab::RingingA);
        note->ringingTick();
        QCOMPARE(note->tab(), NoteWindow::Tab::RingingB);
        const QSize ringingSize = note->size();
        clickTab(note);
        QCOMPARE(note->size(), ringingSize);
        note->bellCheck();
        QCOMPARE(f->t.fakes.sound->plays().size(), size_t(3));
        // Removing the bell stops the animation and shows the plain tab.
        setBell(note, QString());
        QVERIFY(!note->ringingTimer().isActive());
        QCOMPARE(note->tab(), NoteWindow::Tab::Plain);
    }

    void ringingPlaysAndLaunchesByTheAttachedFile_data()
    {
        QTest::addColumn<QString>("attached"); // relative names are made in the program directory
        QTest::addColumn<bool>("shellStarts");
        QTest::addColumn<QStringList>("sounds"); // "T.WAV" stands for the program directory's
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("warnings");
        // With no sound file attached the program's own bell sound is played three times; an
        // attached sound takes its place and is played once.
        const QStringList bell3 { u"T.WAV"_qs, u"T.WAV"_qs, u"T.WAV"_qs };
        const QString fileMissing = u"指定したファイルがありません。"_qs;
        const QString viewerMissing = u"MS-Windows対応画像ﾋﾞｭﾜｰ GV.EXEが必要です"_qs;
        QTest::newRow("nothing attached") << "" << true << bell3 << QStringList() << QStringList();
        QTest::newRow("a sound plays once, nothing starts")
            << "ALARM.WAV" << true << QStringList { u"ALARM.WAV"_qs } << QStringList() << QStringList();
        QTest::newRow("program") << "tool.exe" << true << bell3 << QStringList { u"\"<dir>tool.exe\""_qs }
                                 << QStringList();
        QTest::newRow("text") << "memo.txt" << true << bell3
                              << QStringList { u"\"<windows>/NOTEPAD.EXE\" \"<dir>memo.txt\""_qs } << QStringList();
        QTest::newRow("picture") << "photo.JPG" << true << bell3
                                 << QStringList { u"\"<dir>GV.EXE\" \"<dir>photo.JPG\""_qs } << QStringList();
        // A file of another kind is ignored without a warning, although it exists.
        QTest::newRow("other file") << "data.ini" << true << bell3 << QStringList() << QStringList();
        // For a missing program or text no command is tried: the warning comes alone.
        QTest::newRow("missing program") << "/nowhere/tool.exe" << true << bell3 << QStringList()
                                         << QStringList { fileMissing };
        QTest::newRow("missing text") << "/nowhere/memo.txt" << true << bell3 << QStringList()
                                      << QStringList { fileMissing };
        // Here the file exists, so the command is tried, and the failed start brings the same
        // warning as a missing file.
        QTest::newRow("program that cannot start")
            << "tool.exe" << false << bell3 << QStringList { u"\"<dir>tool.exe\""_qs } << QStringList { fileMissing };
        QTest::newRow("missing picture") << "/nowhere/a.bmp" << true << bell3 << QStringList()
                                         << QStringList { viewerMissing };
        // Pictures have a warning of their own, which names the viewer, both when the picture is
        // missing and when the viewer does not start.
        QTest::newRow("no viewer") << "photo.JPG" << false << bell3
                                   << QStringList { u"\"<dir>GV.EXE\" \"<dir>photo.JPG\""_qs }
                                   << QStringList { viewerMissing };
    }
    void ringingPlaysAndLaunchesByTheAttachedFile()
    {
        QFETCH(QString, attached);
        QFETCH(bool, shellStarts);
        QFETCH(QStringList, sounds);
        QFETCH(QStringList, commands);
        QFETCH(QStringList, warnings);
        const QString dir = f->t.directory.path();
        QString file = attached;
        // Only relative names are created. The paths under /nowhere stay absent, as the rows for
        // missing files need. The names are joined without a separator, so the directory's path
        // has to end in a slash.
        if (!attached.isEmpty() && !attached.startsWith(u'/')) {
            file = dir + attached;
            QFile created(file);
            // Opening for writing is enough to create the file; it stays empty.
            QVERIFY(created.open(QIODevice::WriteOnly));
        }
        f->t.fakes.shell->setResult(shellStarts);
        f->t.service.setFlag(ServiceFlag::VoiceOn, false);
        // Every one of the five notes warns alike.
        for (int slot : { 1, 4 }) {
            f->setKey(u"MOVEFORM_%1"_qs.arg(slot), u"FILE_1"_qs, file);
            // The clock is not set in this test, so the fixture's own time must be at or after
            // this one for the bell to ring.
            f->setKey(u"MOVEFORM_%1"_qs.arg(slot), u"TIME_1"_qs, u"2024/04/01 09:00"_qs);
        }
        for (int slot : { 1, 4 }) {
            f->t.fakes.sound->clear();
            // Only the sound record is cleared between the two notes. Commands and message boxes
            // pile up, so their counts are kept and the comparison starts from there.
            const qsizetype commandsBefore = f->t.fakes.shell->commandLines().size();
            const size_t boxesBefore = f->t.fakes.dialogs->messageBoxes().size();
            NoteWindow *note = openNote(slot);
            note->bellCheck();

            QStringList played;
            for (const SoundPlay &play : f->t.fakes.sound->plays()) {
                QCOMPARE(play.mode, Playback::Sync);
                // Takes the program directory off the path, so that the bell reads as plain T.WAV,
                // as in the table.
                played << (play.path.startsWith(dir) ? play.path.mid(dir.size()) : play.path);
            }
            QCOMPARE(played, sounds);
            QStringList expectedCommands;
            // The loop takes a copy of each command on purpose, since replace changes the string
            // in place and the table's row must stay intact.
            for (QString command : commands)
                expectedCommands
                    << command.replace(u"<dir>"_qs, dir).replace(u"<windows>"_qs, BellActions::windowsDirectory());
            QCOMPARE(f->t.fakes.shell->commandLines().mid(commandsBefore), expectedCommands);
            QStringList shown;
            for (size_t i = boxesBefore; i < f->t.fakes.dialogs->messageBoxes().size(); ++i) {
                const MessageBoxCall &call = f->t.fakes.dialogs->messageBoxes()[i];
                QCOMPARE(call.title, u"警告");
                shown << call.text;
            }
            QCOMPARE(shown, warnings);
            QVERIFY(!note->bellArmed());
        }
    }

    void passwordIsSetAndReleased()
    {
        NoteWindow *note = openNote();
        setPassword(note, u"ひみつ"_qs, u"ひみつ"_qs);
        QVERIFY(note->hasPassword());
        // Read while the note is still open: the digest is stored when the password is set and not
        // just on closing.
        const QString stored = f->key(u"MOVEFORM_1"_qs, u"PASS"_qs);
        QVERIFY(PasswordDigest::isDigest(stored));
        QVERIFY(!stored.contains(u"ひみつ"));
        QVERIFY(PasswordDigest::matches(stored, u"ひみつ"_qs));

        // Refers to the dialog fake's own list, so back() below finds the boxes that were added
        // later.
        const std::vector<InputBoxCall> &boxes = f->t.fakes.dialogs->inputBoxes();
        QCOMPARE(boxes.size(), size_t(2));
        QCOMPARE(boxes[0].title, u"付箋パスワード設定");
        QCOMPARE(boxes[0].prompt, passwordPrompt(u"付箋パスワードの入力"_qs, u"パスワードを設定して下さい。"_qs));
        QCOMPARE(boxes[1].title, u"付箋パスワード確認");
        QCOMPARE(boxes[1].prompt, passwordPrompt(u"付箋パスワードの確認"_qs, u"確認のため再入力して下さい。"_qs));
        QVERIFY(boxes[0].masking == InputMasking::Masked && boxes[1].masking == InputMasking::Masked);

        // With a password set, the same menu choice asks for the release key. A wrong one brings a
        // message and leaves the password in force.
        f->t.fakes.dialogs->answerNextInputBox(u"ちがう"_qs);
        openMenu(note, DialogResult::No);
        QVERIFY(note->hasPassword());
        QCOMPARE(f->messageTexts().last(), u"パスワードが正しくありません。");
        QCOMPARE(boxes.back().title, u"付箋パスワード解除");
        QCOMPARE(boxes.back().prompt, passwordPrompt(u"付箋パスワードの解除"_qs, u"解除キーを設定して下さい。"_qs));
        QCOMPARE(boxes.back().masking, InputMasking::Masked);

        f->t.fakes.dialogs->answerNextInputBox(u"ひみつ"_qs);
        openMenu(note, DialogResult::No);
        QVERIFY(!note->hasPassword());
        // The key stays in the file with an empty value, which is how a released password is
        // stored.
        QCOMPARE(f->key(u"MOVEFORM_1"_qs, u"PASS"_qs), QString());
    }

    void passwordMismatchOrEmptySetsNothing_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("mismatch") << QStringList { u"abc"_qs, u"abd"_qs }
                                  << QStringList { u"パスワードが合いません、解除します。"_qs };
        QTest::newRow("second cancelled")
            << QStringList { u"abc"_qs, QString() } << QStringList { u"パスワードが合いません、解除します。"_qs };
        // An empty answer counts as cancelled. At the first box that ends the matter without a
        // message and without a second box, which the count of input boxes checks.
        QTest::newRow("first cancelled") << QStringList { QString() } << QStringList();
    }
    void passwordMismatchOrEmptySetsNothing()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, messages);
        NoteWindow *note = openNote();
        for (const QString &answer : answers)
            f->t.fakes.dialogs->answerNextInputBox(answer);
        openMenu(note, DialogResult::No);
        QCOMPARE(f->t.fakes.dialogs->inputBoxes().size(), size_t(answers.size()));
        QCOMPARE(f->messageTexts().mid(1), messages);
        QVERIFY(!note->hasPassword());
        // Nothing was written at all; a key that had been set and released would be empty instead.
        QCOMPARE(f->key(u"MOVEFORM_1"_qs, u"PASS"_qs), u"<missing>");
    }

    void passwordRefusesTheBlockedActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("fold") << "fold" << passwordIsSet;
        QTest::newRow("peek at a bell") << "peek" << passwordIsSet;
        QTest::newRow("editor") << "edit" << passwordIsSet;
        QTest::newRow("bell dialog") << "bell" << u"パスワードが設定してあります、設定出来ません。"_qs;
        QTest::newRow("delete") << "delete" << u"パスワードが設定してあります、消去出来ません。"_qs;
    }
    void passwordRefusesTheBlockedActions()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        // A value stored in plain text by an earlier version still protects the note.
        f->setKey(u"MOVEFORM_1"_qs, u"PASS"_qs, u"old plain"_qs);
        // Peeking needs a note that is folded to its bell, so that row alone gets a bell time.
        f->setKey(u"MOVEFORM_1"_qs, u"TIME_1"_qs, action == u"peek" ? u"2030/01/01 00:00"_qs : u"X"_qs);
        NoteWindow *note = openNote();
        QVERIFY(note->hasPassword());
        const QSize before = note->size();
        if (action == u"fold" || action == u"peek") {
            clickTab(note);
        } else if (action == u"edit") {
            QTest::mouseDClick(note->textLabel(), Qt::LeftButton);
            QVERIFY(!f->desk->editor().isVisible());
        } else if (action == u"bell") {
            openMenu(note, DialogResult::Yes);
            QVERIFY(f->t.fakes.dialogs->inputBoxes().empty());
        } else {
            f->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
            // Even with Ok waiting as an answer, the right click must leave the note on the screen
            // and its slot in use.
            QTest::mousePress(note->textLabel(), Qt::RightButton);
            QVERIFY(note->isVisible());
            QVERIFY(f->handOver.inUse(1));
        }
        QCOMPARE(f->messageTexts().last(), message);
        // Just one message: the press is refused, and the release that follows must not refuse
        // again.
        QCOMPARE(f->messageTexts().count(message), 1);
        QCOMPARE(note->size(), before);
        // A refused press must not leave the tab with the border it has during a peek.
        QVERIFY(!note->tabButton()->bordered());

        // The password dialog stays available, and the old password releases the note.
        f->t.fakes.dialogs->answerNextInputBox(u"old plain"_qs);
        openMenu(note, DialogResult::No);
        QVERIFY(!note->hasPassword());
    }

    void plainPasswordIsSavedAsDigest()
    {
        f->setKey(u"MOVEFORM_1"_qs, u"PASS"_qs, u"old plain"_qs);
        NoteWindow *note = openNote();
        // Closing is enough to turn a plain password into a digest; nobody has to type it again.
        note->close();
        const QString stored = f->key(u"MOVEFORM_1"_qs, u"PASS"_qs);
        QVERIFY(PasswordDigest::isDigest(stored));
        QVERIFY(PasswordDigest::matches(stored, u"old plain"_qs));
    }

    void dragMovesTheNoteAndClosingSavesItsPlace()
    {
        NoteWindow *note = openNote(2);
        // The slot has no saved place, so this is the default: 1575 and 1005 units, divided by 15.
        QCOMPARE(note->pos(), QPoint(105, 67));
        QLabel *label = note->textLabel();
        // The positions are relative to the label. From (5, 5) to (35, 25) the pointer moves 30
        // across and 20 down, so the note goes from (105, 67) to (135, 87).
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(label, QPoint(35, 25));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(35, 25));
        QCOMPARE(note->pos(), QPoint(135, 87));
        note->close();
        // The file holds units and not pixels: 135 * 15 = 2025 and 87 * 15 = 1305.
        QCOMPARE(f->key(u"Sample_FormPos2"_qs, u"FormLeft"_qs), QString::number(135 * 15));
        QCOMPARE(f->key(u"Sample_FormPos2"_qs, u"FormTop"_qs), QString::number(87 * 15));
        QCOMPARE(f->key(u"FORMS1"_qs, u"FOX_2"_qs), u"1");
    }

    void savedPlaceOutsideEveryScreenComesIntoView()
    {
        // In pixels this is 2000 to the right and 600 above the top edge.
        f->setKey(u"Sample_FormPos1"_qs, u"FormLeft"_qs, u"30000"_qs);
        f->setKey(u"Sample_FormPos1"_qs, u"FormTop"_qs, u"-9000"_qs);
        NoteWindow *note = openNote();
        const QRect screen = note->screen()->availableGeometry();
        QVERIFY2(screen.contains(note->frameGeometry()), qPrintable(QString::number(note->x())));
    }

    // A note larger than the screen is as large as the screen allows, and scrolls to its last character: one line
    // of 300 characters, and 57 KB in 1,600 lines (the note store reads no more than 60,000 bytes).
    void aNoteLargerThanTheScreenScrollsToItsEnd_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("a long line") << QByteArray("0123456789").repeated(30) + "END";
        // A line is 35 bytes with its CR LF, so 1600 lines and END come to 56003 bytes. That is
        // below the store's limit, so END is not cut off by the read.
        QTest::newRow("57 KB") << QByteArray("a line of thirty-five characters.\r\n").repeated(1600) + "END";
    }
    void aNoteLargerThanTheScreenScrollsToItsEnd()
    {
        QFETCH(QByteArray, text);
        NoteWindow *note = openNote(1, text);
        QVERIFY(note);
        const QRect screen = note->screen()->availableGeometry();
        QVERIFY2(note->width() <= screen.width() && note->height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(note->width()).arg(note->height())));
        QVERIFY(screen.contains(note->frameGeometry()));
        QLabel *label = note->textLabel();
        QVERIFY(label->text().endsWith(u"END"));
        // Scrolled to the end, the label's bottom right corner is in the view.
        const auto *view = note->findChild<QAbstractScrollArea *>();
        QVERIFY(view);
        // A bar that is not needed has its maximum at its minimum, so setting it does no harm.
        for (QScrollBar *bar : { view->horizontalScrollBar(), view->verticalScrollBar() })
            bar->setValue(bar->maximum());
        // The last pixel of the label lies at width - 1 and height - 1; one further would be
        // outside the label. mapTo needs the viewport to be an ancestor of the label.
        const QPoint corner = label->mapTo(view->viewport(), QPoint(label->width() - 1, label->height() - 1));
        QVERIFY(view->viewport()->rect().contains(corner));
    }

    // While a window of hers is shown, notes kept on top stay there, above other programs, and the window joins
    // them so that it stands above them; notes in the normal layer leave it there. Turned on with the window shown,
    // the window joins them at once.
    void herWindowsJoinTheNotesOnTop_data()
    {
        QTest::addColumn<bool>("onTopAtOpen");
        QTest::addColumn<bool>("onTopAfter");
        QTest::newRow("on top") << true << true;
        QTest::newRow("normal layer") << false << false;
        QTest::newRow("turned on") << false << true;
    }
    void herWindowsJoinTheNotesOnTop()
    {
        QFETCH(bool, onTopAtOpen);
        QFETCH(bool, onTopAfter);
        // Set before the note opens, so that it comes up in the layer named by the row.
        f->t.service.setFlag(ServiceFlag::NotesOnTop, onTopAtOpen);
        NoteWindow *note = openNote();
        QDialog dialog;
        // Shown before the setting changes, so the last row tests a window that is already up.
        dialog.show();
        f->t.service.setFlag(ServiceFlag::NotesOnTop, onTopAfter);
        f->desk->applyNotesOnTop();
        // Asks the native window and not the widget's windowFlags, as the two can differ when the
        // hint is set on the window handle. The handle exists only after the widget has been
        // shown.
        const auto onTop
            = [](const QWidget *window) { return window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint); };
        QCOMPARE(onTop(note), onTopAfter);
        QCOMPARE(onTop(&dialog), onTopAfter);
    }

    void notesOnTopFollowsTheSetting()
    {
        NoteWindow *note = openNote();
        QVERIFY(note->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        f->t.service.setFlag(ServiceFlag::NotesOnTop, false);
        // Qt hides a widget when its window flags are set anew, so the test also checks that the
        // note is visible again and has kept its place.
        const QPoint place = note->pos();
        f->desk->applyNotesOnTop();
        QVERIFY(!note->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(note->isVisible());
        QCOMPARE(note->pos(), place);
    }
};

// Supplies main with an application object. The class with Q_OBJECT is defined in this source
// file, so its generated moc code has to be included after it.
QTEST_MAIN(NoteWindowTest)
#include "NoteWindowTest.moc"
