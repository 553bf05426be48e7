/*
 * Drives a shown CalendarWindow as a user would, by mouse, keys and input method, and checks both
 * what it shows and what it leaves on disk. Day files, marks and settings are real files in the
 * directory of a TestContext, while clock, sound, dialogs and clipboard are fakes. A test prepares
 * files, clock and settings, calls open(), queues an answer for each message box to come, and then
 * clicks. Answers have to be queued before the click, because the box is answered while the click
 * is handled. Files written after open() stand for another program's changes.
 */
#include "schedule/CalendarWindow.h"
#include "schedule/CalendarGridView.h"
#include "tests/support/TestContext.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <cerrno>

using namespace MessageBoxStyle;

// One object serves all the tests, so init() has to renew whatever a test may have changed. Files
// are compared as bytes: three style codes, each after a space, then the text in CP932.
class CalendarWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestContext> t;
    std::unique_ptr<DayStore> store;
    // Becomes null when the window is deleted, which is how tests see that it closed for good.
    QPointer<CalendarWindow> window;

    // Clears the sounds last, so a test counts only the voices played after the window opened.
    void open()
    {
        window = new CalendarWindow(t->context, *store);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        t->fakes.sound->clear();
    }
    // A wrong object name ends the whole run at once, so callers can use the result without a
    // check.
    template<typename Widget = QAbstractButton> Widget *child(const char *name)
    {
        auto *widget = window->findChild<Widget *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    void click(const char *name) { QTest::mouseClick(child(name), Qt::LeftButton); }
    QString label(const char *name) { return child<QLabel>(name)->text(); }
    CalendarGridView *grid() { return child<CalendarGridView>("grid"); }
    QPlainTextEdit *text() { return child<QPlainTextEdit>("dayText"); }
    void clickCell(int cell) { QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(cell).center()); }
    // Finds the cell from the month in view, so the day must belong to the month shown at that
    // moment.
    void clickDay(int day) { clickCell(CalendarMonth(window->view()).cellOfDay(day)); }
    // The click comes first because it empties the field of its "****"; the word would otherwise
    // be typed among the stars.
    void typeLockWord(const QString &word)
    {
        QTest::mouseClick(child<QLineEdit>("lockField"), Qt::LeftButton);
        QTest::keyClicks(child<QLineEdit>("lockField"), word);
        click("lockButton");
    }
    // Japanese arrives from the input method as a committed string.
    static void commitText(QWidget *widget, const QString &text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(widget, &event);
    }
    // Writes past the DayStore, so after open() the window knows nothing of the change. The file
    // is closed on return, and its bytes are then on disk for the next step.
    void writeDay(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(t->directory.filePath(QStringLiteral("DAY")));
        QFile file(t->directory.filePath(QStringLiteral("DAY/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // "(missing)" tells a deleted day from one with an empty file.
    QByteArray dayBytes(const QString &name)
    {
        QFile file(t->directory.filePath(QStringLiteral("DAY/") + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // Sorted by name, which is also the order of the dates; empty when there is no DAY folder.
    QStringList dayFiles() { return QDir(t->directory.filePath(QStringLiteral("DAY"))).entryList(QDir::Files); }
    // Everyone else's events as the calendar sync gives them, by date.
    QMap<QDate, QStringList> others;
    // The window gets a function, not a copy: it reads `others` at the time of the call, so a test
    // can change the map later and then call othersChanged().
    void showOthers()
    {
        window->setOthers([this](QDate date) { return others.value(date); });
    }
    QPlainTextEdit *othersLines() { return child<QPlainTextEdit>("othersLines"); }
    // The grid's accessible children are the days of the month, so day 1 is child 0.
    QString dayItemName(int day)
    {
        return QAccessible::queryAccessibleInterface(grid())->child(day - 1)->text(QAccessible::Name);
    }
    // On a day without others' events the same spot shows the cell's own background, white in
    // these tests.
    QColor othersCornerColour(int day)
    {
        const QPolygon corner = grid()->othersCorner(CalendarMonth(window->view()).cellOfDay(day));
        // Inside the triangle, next to the cell's right edge.
        return grid()->grab().toImage().pixelColor(corner.point(1) + QPoint(-1, 2));
    }
    QString setting(const char *section, const char *key)
    {
        // "(absent)" tells a key that was not written from one written empty.
        return t->settings.readSettingString(QString::fromLatin1(section), QString::fromLatin1(key),
                                             QStringLiteral("(absent)"), 4096);
    }

private slots:
    void init()
    {
        t = std::make_unique<TestContext>();
        // The map belongs to the test object and would otherwise carry events into the next test.
        others.clear();
        store = std::make_unique<DayStore>(t->directory.path(), *t->fakes.platform.files);
        // A Saturday at 15:07. The expected dates, the weekday names and the time in the names of
        // conflict copies rest on it.
        t->fakes.clock->setNow({ QDate(2024, 4, 20), QTime(15, 7) });
    }
    void cleanup()
    {
        // Deletes the window while its context and store still exist. Deleting a null pointer does
        // nothing, so a window already gone is no problem.
        delete window;
        // A message box no test step had an answer for fails the test here, even when its other
        // checks passed.
        QCOMPARE(t->fakes.dialogs->unscriptedCalls(), 0);
    }

    void opensOnTodayWithItsText()
    {
        // Style codes 4, 4 and 5, then 予定 in CP932. The codes are what give 18 points and blue on
        // yellow below.
        writeDay(QStringLiteral("20240420.DAY"), QByteArray(" 4 4 5\x97\x5c\x92\xe8"));
        open();
        QCOMPARE(window->windowTitle(), QStringLiteral("スケジュールカレンダー"));
        QCOMPARE(label("yearLabel"), QStringLiteral("2024年"));
        QCOMPARE(label("monthLabel"), QStringLiteral("4月"));
        QCOMPARE(label("headerDate"), QStringLiteral("2024年4月20日"));
        QCOMPARE(label("clockLabel"), QStringLiteral("午後03:07"));
        QCOMPARE(window->selectedDay(), 20);
        // Weeks start on Sunday, so cell 0 is empty in this month and the day numbers match the
        // cell numbers.
        QCOMPARE(grid()->ringCell(), 20); // April 2024 begins on a Monday
        QVERIFY(grid()->isBold(20));
        QCOMPARE(text()->toPlainText(), QStringLiteral("予定"));
        QCOMPARE(text()->font().pointSizeF(), 18.0);
        QCOMPARE(text()->palette().color(QPalette::Text), QColor(0, 0, 255));
        QCOMPARE(text()->palette().color(QPalette::Base), QColor(255, 255, 0));
        QCOMPARE(child("lockButton")->text(), QStringLiteral("未登録"));
        QCOMPARE(child("modeButton")->text(), QStringLiteral("お知らせﾓｰﾄﾞ"));
        QCOMPARE(window->size(), QSize(281, 426));
        // No place was written by this test, so this is where the window goes by itself.
        QCOMPARE(window->pos(), QPoint(105, 67));
    }

    // The arrow keys walk the days from the ringed one, Return opens the day under the cursor.
    void theKeyboardWalksTheGridAndOpensADay_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("day");
        QTest::newRow("right") << QList<int> { Qt::Key_Right } << 21;
        // 20 less 7 is 13, and one to the left is 12.
        QTest::newRow("up a week and left") << QList<int> { Qt::Key_Up, Qt::Key_Left } << 12;
        // The first step reaches 27. The second would need day 34, so the cursor stays where it
        // is.
        QTest::newRow("down past the month stays") << QList<int> { Qt::Key_Down, Qt::Key_Down } << 27;
        // Nineteen steps reach the first; the other six change nothing.
        QTest::newRow("left past the first stays") << QList<int>(25, Qt::Key_Left) << 1;
    }
    void theKeyboardWalksTheGridAndOpensADay()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, day);
        open();
        for (int key : keys)
            QTest::keyClick(grid(), Qt::Key(key));
        QTest::keyClick(grid(), Qt::Key_Return);
        QCOMPARE(window->selectedDay(), day);
        QCOMPARE(grid()->ringCell(), CalendarMonth(window->view()).cellOfDay(day));
    }

    // A screen reader finds the month's days in the grid, each with its date, weekday and whether it has a text, and
    // opens one by its press action.
    void theGridsDaysAreItemsNamedWithWhatTheyHold()
    {
        writeDay(QStringLiteral("20240420.DAY"), QByteArray(" 4 4 5\x97\x5c\x92\xe8"));
        open();
        QAccessibleInterface *days = QAccessible::queryAccessibleInterface(grid());
        QCOMPARE(days->text(QAccessible::Name), QStringLiteral("2024年4月"));
        // One child for each day, with none for the empty cells, so child 19 is the 20th.
        QCOMPARE(days->childCount(), 30);
        QCOMPARE(days->child(19)->role(), QAccessible::ListItem);
        QCOMPARE(days->child(19)->text(QAccessible::Name), QStringLiteral("4月20日 土曜日 予定あり"));
        QCOMPARE(days->child(0)->text(QAccessible::Name), QStringLiteral("4月1日 月曜日"));
        QVERIFY(days->child(19)->state().selected);
        QCOMPARE(days->indexOfChild(days->child(3)), 3);
        // focusChild() is asked of the grid, so the grid needs the keyboard focus before the arrow
        // key moves its cursor to the 21st.
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Right);
        // Compares pointers: asking for the same day twice has to give the same object, as the
        // lookup by indexOfChild() above also needs.
        QCOMPARE(days->focusChild(), days->child(20));

        QAccessibleActionInterface *day = days->child(9)->actionInterface();
        QVERIFY(day);
        QVERIFY(day->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Must end as a click does, with the day selected and the ring moved to it.
        day->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(window->selectedDay(), 10);
        QCOMPARE(grid()->ringCell(), CalendarMonth(window->view()).cellOfDay(10));
    }

    void writesADayInEighteenPointsBlueOnYellow()
    {
        open();
        // This day has no file, so its codes start at 0, 0 and 0.
        clickDay(3);
        commitText(text(), QStringLiteral("会議"));
        // The codes are not the number of clicks: two on the size and four on each colour end at
        // 4, 4 and 5, so the buttons pass over some codes.
        for (int i = 0; i < 2; ++i)
            click("fontButton");
        for (int i = 0; i < 4; ++i)
            click("foreButton");
        for (int i = 0; i < 4; ++i)
            click("backColourButton");
        QCOMPARE(window->codes(), (StyleCodes { 4, 4, 5 }));
        QCOMPARE(text()->font().pointSizeF(), 18.0);
        QCOMPARE(text()->palette().color(QPalette::Text), QColor(0, 0, 255));
        QCOMPARE(text()->palette().color(QPalette::Base), QColor(255, 255, 0));

        click("saveButton");
        // The three codes, then 会議 in CP932, with no line end added.
        QCOMPARE(dayBytes(QStringLiteral("20240403.DAY")), QByteArray(" 4 4 5\x89\xef\x8b\x63"));
        QCOMPARE(t->playedVoices(), (QStringList { QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV") }));
        QVERIFY(grid()->isBold(3));
        QCOMPARE(grid()->ringCell(), 3);

        t->fakes.sound->clear();
        click("closeButton");
        // The window is deleted some time after the click, once the event loop runs, so the test
        // waits for it.
        QTRY_VERIFY(!window);
        // The text was already saved, so closing plays its own voice and not the two of a save.
        QCOMPARE(t->playedVoices(), QStringList { QStringLiteral("OK!.WAV") });
        QCOMPARE(dayBytes(QStringLiteral("20240403.DAY")), QByteArray(" 4 4 5\x89\xef\x8b\x63"));
        // Places are stored as fifteen units to a pixel: 105 × 15 = 1575 and 67 × 15 = 1005.
        QCOMPARE(setting("DAY_FormPos", "FormLeft"), QStringLiteral("1575"));
        QCOMPARE(setting("DAY_FormPos", "FormTop"), QStringLiteral("1005"));
    }

    // Both buttons save the text, so both have to stop at a failed save.
    void aDayThatCannotBeSavedKeepsItsTextAndItsFile_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("作成") << QByteArray("saveButton");
        QTest::newRow("閉じる") << QByteArray("closeButton");
    }
    void aDayThatCannotBeSavedKeepsItsTextAndItsFile()
    {
        QFETCH(QByteArray, button);
        writeDay(QStringLiteral("20240420.DAY"), QByteArray(" 0 0 0old plan"));
        open();
        text()->clear();
        commitText(text(), QStringLiteral("新しい予定"));
        // Set after the day is written and shown, so the save made by the click is the one that
        // fails.
        t->fakes.files->failSave(QStringLiteral("20240420.DAY"), ENOSPC);
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        click(button.constData());

        QCOMPARE(t->fakes.dialogs->messageBoxes().size(), size_t(1));
        QCOMPARE(t->fakes.dialogs->messageBoxes().at(0).text,
                 QStringLiteral("「20240420.DAY」を保存できませんでした。\r\nディスクの空きがありません。"));
        // With the close button too, the window stays open, or the text that could not be saved
        // would be lost.
        QVERIFY(window && window->isVisible());
        QCOMPARE(text()->toPlainText(), QStringLiteral("新しい予定"));
        QCOMPARE(dayBytes(QStringLiteral("20240420.DAY")), QByteArray(" 0 0 0old plan"));
        // The failed save leaves no half-written file or copy beside the old one.
        QCOMPARE(dayFiles(), QStringList { QStringLiteral("20240420.DAY") });
    }

    void aMarkThatCannotBeSavedLeavesTheMarksFile()
    {
        open();
        clickDay(30);
        click("colourButton3");
        click("symbolButton2");
        // Read from disk by a store of its own, after two marks were saved, so the comparison does
        // not depend on what the window remembers.
        const QString before = MarkStore(t->directory.path(), *t->fakes.platform.files).loadMarks(2024, 4).value();
        t->fakes.files->failSave(QStringLiteral("DAY_MARK.DAT"), EACCES);
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        // Erasing is a save as well: when it fails, the file keeps the mark.
        click("eraseMarkButton");

        QCOMPARE(t->fakes.dialogs->messageBoxes().size(), size_t(1));
        QCOMPARE(t->fakes.dialogs->messageBoxes().at(0).text,
                 QStringLiteral("「DAY_MARK.DAT」を保存できませんでした。\r\n書き込みが許可されていません。"));
        QCOMPARE(MarkStore(t->directory.path(), *t->fakes.platform.files).loadMarks(2024, 4).value(), before);
    }

    // Another program (a file-sync tool, another computer) writes the day while she edits the copy she was shown.
    void aStaleDayKeepsTheNewerFile_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("saved");
        // The last column is the day's own file afterwards. Her version takes the name, or the
        // file is gone where she emptied or deleted the day; the other program's version is kept
        // in a copy each time.
        QTest::newRow("作成") << QByteArray("saveButton") << u"mine"_qs << QByteArray(" 0 0 0mine");
        QTest::newRow("終了") << QByteArray("closeButton") << u"mine"_qs << QByteArray(" 0 0 0mine");
        QTest::newRow("an emptied box") << QByteArray("saveButton") << QString() << QByteArray("(missing)");
        QTest::newRow("delete-day") << QByteArray("deleteDayButton") << u"mine"_qs << QByteArray("(missing)");
    }
    void aStaleDayKeepsTheNewerFile()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        writeDay(u"20240420.DAY"_qs, " 0 0 0old plan");
        open();
        // Written after open() and without a call to followDisk(), so the window still takes the
        // old plan for the content of the file.
        writeDay(u"20240420.DAY"_qs, " 4 4 5newer plan");
        text()->setPlainText(typed);
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        click(button.constData());

        QCOMPARE(dayBytes(u"20240420.DAY"_qs), saved);
        // The name carries the date and time of the fake clock, 15:07:00, and the bytes keep the
        // other program's style codes.
        QCOMPARE(dayBytes(u"20240420.sync-conflict-20240420-150700.DAY"_qs), QByteArray(" 4 4 5newer plan"));
        QCOMPARE(t->fakes.dialogs->messageBoxes().size(), size_t(1));
        QCOMPARE(t->fakes.dialogs->messageBoxes().at(0).text,
                 u"「20240420.DAY」はほかのプログラムで書き換えられていました。\r\n"
                 u"書き換えられた内容は「20240420.sync-conflict-20240420-150700.DAY」に残してあります。"_qs);
    }

    void aDaySavedTwiceNeedsNoCopy()
    {
        open();
        commitText(text(), u"first"_qs);
        click("saveButton");
        text()->setPlainText(u"second"_qs);
        // The first save has to update what the window knows of the file. Otherwise it would take
        // its own text for another program's and keep a copy of it.
        click("saveButton");
        QCOMPARE(dayFiles(), QStringList { u"20240420.DAY"_qs });
        QCOMPARE(dayBytes(u"20240420.DAY"_qs), QByteArray(" 0 0 0second"));
    }

    // Marks another program wrote while the calendar was open stay beside hers; one it wrote on her very day is
    // kept in a conflict copy of the marks file.
    void marksWrittenMeanwhileAreKept_data()
    {
        QTest::addColumn<int>("theirDay");
        QTest::addColumn<bool>("copied");
        // On another day both marks fit into the month and no box appears; on the same day one has
        // to give way.
        QTest::newRow("another day") << 5 << false;
        QTest::newRow("the same day") << 30 << true;
    }
    void marksWrittenMeanwhileAreKept()
    {
        QFETCH(int, theirDay);
        QFETCH(bool, copied);
        open();
        clickDay(30);
        MonthMarks theirs;
        // Colour 1 with symbol 3, stored as "13".
        theirs.setMark(theirDay, 1, 3);
        // Saved after open(), so the window has to find it in the file when it saves its own mark.
        QVERIFY(MarkStore(t->directory.path(), *t->fakes.platform.files).saveMarks(2024, 4, theirs).ok());
        if (copied)
            t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        click("colourButton3");

        const QString value = MarkStore(t->directory.path(), *t->fakes.platform.files).loadMarks(2024, 4).value();
        // A month is a string of two digits a day, colour then symbol. Day 30 starts at (30 − 1) ×
        // 2 = 58, and "31" is colour 3 with symbol 1, though no symbol was clicked.
        QCOMPARE(value.mid(58, 2), u"31"_qs);
        QCOMPARE(grid()->marks().markCode(30), u"31"_qs);
        const QStringList copies = QDir(t->directory.path()).entryList({ u"DAY_MARK.sync-conflict-*"_qs });
        if (!copied) {
            // Day 5 starts at (5 − 1) × 2 = 8. The window shows their mark without being told to
            // read the file again.
            QCOMPARE(value.mid(8, 2), u"13"_qs);
            QCOMPARE(grid()->marks().markCode(5), u"13"_qs);
            QCOMPARE(copies, QStringList());
            return;
        }
        QCOMPARE(copies, QStringList { u"DAY_MARK.sync-conflict-20240420-150700.DAT"_qs });
        QFile kept(t->directory.filePath(copies.at(0)));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The copy holds their whole month under its key, not just the day in dispute.
        QVERIFY(kept.readAll().contains("MARK4=" + theirs.value().toLatin1()));
        QCOMPARE(t->fakes.dialogs->messageBoxes().size(), size_t(1));
    }

    // What arrives on disk while the calendar is open is shown; her typing is not replaced.
    void followsTheDisk()
    {
        writeDay(u"20240420.DAY"_qs, " 0 0 0old plan");
        open();
        writeDay(u"20240403.DAY"_qs, " 0 0 0arrived");
        writeDay(u"20240420.DAY"_qs, " 4 4 5newer plan");
        MonthMarks theirs;
        theirs.setMark(7, 2, 2);
        QVERIFY(MarkStore(t->directory.path(), *t->fakes.platform.files).saveMarks(2024, 4, theirs).ok());
        // The test calls this itself for each changed file, with the path relative to the program
        // directory.
        window->followDisk(u"DAY/20240403.DAY"_qs);
        window->followDisk(u"DAY/20240420.DAY"_qs);
        window->followDisk(u"DAY_MARK.DAT"_qs);
        QVERIFY(grid()->isBold(3));
        // Nothing was typed since the day was shown, so the new text and its codes may replace the
        // old.
        QCOMPARE(text()->toPlainText(), u"newer plan"_qs);
        QCOMPARE(window->codes(), (StyleCodes { 4, 4, 5 }));
        QCOMPARE(grid()->marks().markCode(7), u"22"_qs);

        // From here the box differs from what was loaded, so the third version on disk must not
        // reach it.
        text()->setPlainText(u"typing"_qs);
        writeDay(u"20240420.DAY"_qs, " 0 0 0third");
        QFile::remove(t->directory.filePath(u"DAY/20240403.DAY"_qs));
        window->followDisk(u"DAY/20240420.DAY"_qs);
        // The file is gone by now, so the same call that made the day bold has to take that away.
        window->followDisk(u"DAY/20240403.DAY"_qs);
        QCOMPARE(text()->toPlainText(), u"typing"_qs);
        QVERIFY(!grid()->isBold(3));
    }

    void savingAnEmptyBoxDeletesTheDayWithoutVoices()
    {
        writeDay(QStringLiteral("20240420.DAY"), " 0 0 0old");
        open();
        text()->clear();
        click("saveButton");
        // The day's file is removed rather than left with codes and no text.
        QVERIFY(dayFiles().isEmpty());
        QVERIFY(!grid()->isBold(20));
        QVERIFY(t->playedVoices().isEmpty());
    }

    void afterChangingMonthTheBoxIsEmptyAndNoDayIsChosen()
    {
        writeDay(QStringLiteral("20240420.DAY"), " 1 2 3today");
        open();
        click("nextMonthButton");
        QCOMPARE(window->view(), (YearMonth { 2024, 5 }));
        // With another month in view no day is selected, so neither the text nor the style codes
        // of 20 April may stay.
        QCOMPARE(window->selectedDay(), std::nullopt);
        QCOMPARE(grid()->ringCell(), std::nullopt);
        QVERIFY(text()->toPlainText().isEmpty());
        QCOMPARE(window->codes(), StyleCodes {});

        // 作成 says the text has no day to go to, with no voice of success, and keeps it.
        QTest::keyClicks(text(), QStringLiteral("kept"));
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        click("saveButton");
        QCOMPARE(t->fakes.dialogs->messageBoxes().size(), size_t(1));
        QCOMPARE(t->fakes.dialogs->messageBoxes().at(0).text,
                 QStringLiteral("日付が選択されていません。\r\n予定を書く日をクリックしてください。"));
        QVERIFY(t->playedVoices().isEmpty());
        QCOMPARE(text()->toPlainText(), QStringLiteral("kept"));
        // The text must not fall back to the day that was selected before the month changed.
        QCOMPARE(dayFiles(), QStringList { QStringLiteral("20240420.DAY") });

        // The day chosen now takes the next text.
        clickDay(3);
        commitText(text(), QStringLiteral("五月三日"));
        click("saveButton");
        // The new file takes its month from the view: day 3 in May 2024.
        QCOMPARE(dayFiles(), (QStringList { QStringLiteral("20240420.DAY"), QStringLiteral("20240503.DAY") }));
    }

    void closeAsksBeforeDroppingTextWithoutADay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<DialogResult>("answer");
        QTest::addColumn<bool>("closes");
        // No question is asked here, so the answer in this row is not used.
        QTest::newRow("nothing typed closes") << QString() << DialogResult::Cancel << true;
        QTest::newRow("text kept on no") << QStringLiteral("plan") << DialogResult::No << false;
        QTest::newRow("text dropped on yes") << QStringLiteral("plan") << DialogResult::Yes << true;
    }
    void closeAsksBeforeDroppingTextWithoutADay()
    {
        QFETCH(QString, typed);
        QFETCH(DialogResult, answer);
        QFETCH(bool, closes);
        writeDay(QStringLiteral("20240420.DAY"), " 1 2 3today");
        open();
        click("nextMonthButton");
        QTest::keyClicks(text(), typed);
        // Queued only when a question is expected; with an empty box, a question without an answer
        // would fail in cleanup().
        if (!typed.isEmpty())
            t->fakes.dialogs->answerNextMessageBox(answer);
        click("closeButton");

        QCOMPARE(t->fakes.dialogs->messageBoxes().size(), size_t(typed.isEmpty() ? 0 : 1));
        if (!typed.isEmpty()) {
            QCOMPARE(t->fakes.dialogs->messageBoxes().at(0).text,
                     QStringLiteral("日付が選択されていないため、書いた予定は保存されません。\r\n終了しますか？"));
            // The second button, No, is the default, so a hasty Return keeps the text.
            QCOMPARE(t->fakes.dialogs->messageBoxes().at(0).style, unsigned(YesNo | IconQuestion | DefButton2));
        }
        QCOMPARE(window->isVisible(), !closes);
        // The window is closed but not yet deleted at this point, so its text box can still be
        // read.
        QCOMPARE(text()->toPlainText(), typed);
        QCOMPARE(dayFiles(), QStringList { QStringLiteral("20240420.DAY") });
        // Even on yes the text is dropped, not written to the day that was open before.
        QCOMPARE(dayBytes(QStringLiteral("20240420.DAY")), QByteArray(" 1 2 3today"));
    }

    void navigation_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        // Years run from 1990 to 2030. At either end the month still goes round while the year
        // stays, so December 2030 leads to January 2030.
        QTest::newRow("next month after December 2030")
            << QDate(2030, 12, 5) << u"nextMonthButton"_qs << u"2030年"_qs << u"1月"_qs;
        QTest::newRow("next month after December")
            << QDate(2024, 12, 5) << u"nextMonthButton"_qs << u"2025年"_qs << u"1月"_qs;
        QTest::newRow("previous month before January 1990")
            << QDate(1990, 1, 5) << u"previousMonthButton"_qs << u"1990年"_qs << u"12月"_qs;
        // At the limit the button changes nothing, so the view stays on today's month.
        QTest::newRow("next year at 2030") << QDate(2030, 6, 5) << u"nextYearButton"_qs << u"2030年"_qs << u"6月"_qs;
        QTest::newRow("previous year") << QDate(2000, 2, 5) << u"previousYearButton"_qs << u"1999年"_qs << u"2月"_qs;
        QTest::newRow("previous year at 1990")
            << QDate(1990, 6, 5) << u"previousYearButton"_qs << u"1990年"_qs << u"6月"_qs;
    }
    void navigation()
    {
        QFETCH(QDate, today);
        QFETCH(QString, button);
        QFETCH(QString, year);
        QFETCH(QString, month);
        // Set before open(), which takes the first month from the clock.
        t->fakes.clock->setNow({ today, QTime(9, 0) });
        open();
        click(button.toLatin1().constData());
        QCOMPARE(label("yearLabel"), year);
        QCOMPARE(label("monthLabel"), month);
        // The ring goes when the view leaves the month and stays where a limit kept the view on
        // it.
        QCOMPARE(grid()->ringCell().has_value(), window->view() == (YearMonth { today.year(), today.month() }));
    }

    void backReturnsToToday()
    {
        writeDay(QStringLiteral("20240420.DAY"), " 0 0 0today");
        // The calendar speaks even with the voice switch off.
        t->service.setFlag(ServiceFlag::VoiceOn, false);
        open();
        // Leaves April 2024 for April 2023, so view, selection and text all have to come back.
        click("previousYearButton");
        click("backButton");
        QCOMPARE(window->view(), (YearMonth { 2024, 4 }));
        QCOMPARE(window->selectedDay(), 20);
        QCOMPARE(text()->toPlainText(), QStringLiteral("today"));
        QCOMPARE(t->playedVoices(), QStringList { QStringLiteral("OK!.WAV") });
    }

    void clickingADayShowsItsText()
    {
        writeDay(QStringLiteral("20240301.DAY"), " 5 7 1march");
        open();
        click("previousMonthButton");
        clickCell(5); // 1 March 2024 is a Friday
        QCOMPARE(window->selectedDay(), 1);
        QCOMPARE(label("headerDate"), QStringLiteral("2024年3月1日"));
        QCOMPARE(grid()->ringCell(), 5);
        QCOMPARE(text()->toPlainText(), QStringLiteral("march"));
        // The size follows the stored codes: 4 4 5 gave 18 points, 5 7 1 gives 24.
        QCOMPARE(text()->font().pointSizeF(), 24.0);

        // Cell 0 lies before the first of March, so the click has to leave the selection and the
        // ring alone.
        clickCell(0);
        QCOMPARE(window->selectedDay(), 1);
        QCOMPARE(grid()->ringCell(), 5);
    }

    void marksTheSelectedDayAndKeepsTheTextBeingWritten()
    {
        open();
        clickDay(30);
        // Typed before the marks are set and not saved, to show that saving a mark does not load
        // the day again.
        QTest::keyClicks(text(), QStringLiteral("draft"));
        click("colourButton3");
        click("symbolButton2");
        const QString value = MarkStore(t->directory.path(), *t->fakes.platform.files).loadMarks(2024, 4).value();
        // Day 30 at offset 58: colour 3, symbol 2.
        QCOMPARE(value.mid(58, 2), QStringLiteral("32"));
        // The string has 62 digits, room for 31 days even in April, so one mark leaves 60 zeros.
        QCOMPARE(value.count(u'0'), 60);
        QVERIFY(child("colourButton3")->isChecked());
        QVERIFY(!child("colourButton1")->isChecked());
        QVERIFY(child("symbolButton2")->isChecked());
        QCOMPARE(text()->toPlainText(), QStringLiteral("draft"));

        click("eraseMarkButton");
        // Erasing writes zeros in place of the mark; the string keeps its length.
        QCOMPARE(MarkStore(t->directory.path(), *t->fakes.platform.files).loadMarks(2024, 4).value(),
                 QString(62, u'0'));
    }

    // Her mark and bold day stay; everyone else's events add a corner of their own and lines under her text.
    void othersShowAsACornerAndLinesUnderHerText()
    {
        writeDay(QStringLiteral("20240420.DAY"), QByteArray(" 4 4 5\x97\x5c\x92\xe8"));
        others[QDate(2024, 4, 20)] = QStringList { u"10:30 会議"_qs, u"14:00 歯医者"_qs };
        others[QDate(2024, 4, 22)] = QStringList { u"終日 旅行"_qs };
        // An event in the next month, for the check after the month changes.
        others[QDate(2024, 5, 20)] = QStringList { u"09:00 朝会"_qs };
        open();
        // Taken before the others' lines appear, as the measure for the shared space and for its
        // return.
        const QRect fullText = text()->geometry();
        click("symbolButton2");
        showOthers();

        // The parts come in a fixed order: date, weekday, her text, her mark, then the count of
        // others' events.
        QCOMPARE(dayItemName(20), QStringLiteral("4月20日 土曜日 予定あり ★ 他の予定 2件"));
        QCOMPARE(dayItemName(22), QStringLiteral("4月22日 月曜日 他の予定 1件"));
        QCOMPARE(dayItemName(21), QStringLiteral("4月21日 日曜日"));
        QVERIFY(grid()->isBold(20));
        QCOMPARE(othersCornerColour(20), QColor(255, 128, 0));
        QCOMPARE(othersCornerColour(22), QColor(255, 128, 0));
        QCOMPARE(othersCornerColour(21), QColor(Qt::white));
        QVERIFY(othersLines()->isVisible());
        QVERIFY(othersLines()->isReadOnly());
        QCOMPARE(othersLines()->toPlainText(), QStringLiteral("10:30 会議\n14:00 歯医者"));
        QCOMPARE(text()->toPlainText(), QStringLiteral("予定"));
        QVERIFY(othersLines()->geometry().top() > text()->geometry().bottom());
        // The lines take their room from the text box, which shrinks for them; the window does not
        // grow.
        QVERIFY(fullText.contains(othersLines()->geometry()));

        clickDay(22);
        QCOMPARE(othersLines()->toPlainText(), QStringLiteral("終日 旅行"));
        QCOMPARE(text()->toPlainText(), QString());
        clickDay(21);
        QVERIFY(!othersLines()->isVisible());
        // On a day without others' events the text box gets its full height back.
        QCOMPARE(text()->geometry(), fullText);
        click("nextMonthButton");
        // No day is selected after the change, so there are no lines to show, while the grid
        // already counts the events of May.
        QVERIFY(!othersLines()->isVisible());
        QCOMPARE(dayItemName(20), QStringLiteral("5月20日 月曜日 他の予定 1件"));
    }

    // The lines are never part of her text, whichever way it is saved.
    void savingHerTextLeavesTheOthersOut_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("save") << u"saveButton"_qs;
        QTest::newRow("close") << u"closeButton"_qs;
    }
    void savingHerTextLeavesTheOthersOut()
    {
        QFETCH(QString, button);
        others[QDate(2024, 4, 20)] = QStringList { u"10:30 会議"_qs };
        open();
        // The lines stand in the window while she types and saves, which is when they could get
        // into the file.
        showOthers();
        QTest::keyClicks(text(), QStringLiteral("memo"));
        click(button.toLatin1().constData());
        QCOMPARE(dayBytes(QStringLiteral("20240420.DAY")), QByteArray(" 0 0 0memo"));
    }

    // New events reach the open window in place; what she is typing stays in the box.
    void othersChangedRefreshesTheOpenWindow()
    {
        open();
        showOthers();
        QTest::keyClicks(text(), QStringLiteral("draft"));
        QVERIFY(!othersLines()->isVisible());
        others[QDate(2024, 4, 20)] = QStringList { u"10:30 会議"_qs };
        // The window does not watch the map; this call makes it ask again for the lines and the
        // corners.
        window->othersChanged();
        QCOMPARE(othersLines()->toPlainText(), QStringLiteral("10:30 会議"));
        QVERIFY(othersLines()->isVisible());
        QCOMPARE(dayItemName(20), QStringLiteral("4月20日 土曜日 他の予定 1件"));
        QCOMPARE(text()->toPlainText(), QStringLiteral("draft"));
        others.clear();
        // An empty answer has to clear the lines and the corner again, not just leave them as they
        // were.
        window->othersChanged();
        QVERIFY(!othersLines()->isVisible());
        QCOMPARE(othersCornerColour(20), QColor(Qt::white));
    }

    void paletteButtonsSinkWhilePressed()
    {
        open();
        QAbstractButton *star = child("symbolButton2");
        const QPoint place = star->pos();
        QTest::mousePress(star, Qt::LeftButton);
        // One pixel right and down while held. The release must bring the button back, or it would
        // wander with each click.
        QCOMPARE(star->pos(), place + QPoint(1, 1));
        QTest::mouseRelease(star, Qt::LeftButton);
        QCOMPARE(star->pos(), place);
        QVERIFY(star->isChecked());
    }

    void clipboardButtons()
    {
        writeDay(QStringLiteral("20240420.DAY"), " 0 0 0abc def");
        open();
        QTextCursor cursor = text()->textCursor();
        cursor.setPosition(0);
        // KeepAnchor leaves the start at 0, which selects the first three characters, "abc".
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        text()->setTextCursor(cursor);
        click("copyButton");
        QCOMPARE(t->fakes.clipboard->text(), QStringLiteral("abc"));
        click("cutButton");
        QCOMPARE(text()->toPlainText(), QStringLiteral(" def"));
        t->fakes.clipboard->setText(QStringLiteral("xy\nz"));
        click("pasteButton");
        // The cut left the cursor at the start, so the text goes in before " def". The line break
        // is kept.
        QCOMPARE(text()->toPlainText(), QStringLiteral("xy\nz def"));

        click("deleteDayButton");
        // Deleting a day first puts its text on the clipboard, from where it can be pasted back.
        QCOMPARE(t->fakes.clipboard->text(), QStringLiteral("xy\nz def"));
        QVERIFY(text()->toPlainText().isEmpty());
        QVERIFY(dayFiles().isEmpty());
        QVERIFY(!grid()->isBold(20));
        // The day stays selected although its file is gone.
        QCOMPARE(grid()->ringCell(), 20);
    }

    void lockWordRegisterOpenAndErase()
    {
        writeDay(QStringLiteral("20240420.DAY"), " 0 0 0secret");
        open();
        // Keys and focus below need an active window, not just a visible one.
        QVERIFY(QTest::qWaitForWindowActive(window));
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        typeLockWord(QStringLiteral("abc"));
        QCOMPARE(t->fakes.dialogs->messageBoxes().back().text, QStringLiteral("４桁以下は受け付けません。"));
        QCOMPARE(t->fakes.dialogs->messageBoxes().back().title, QStringLiteral("パスワード異常"));
        QCOMPARE(t->fakes.dialogs->messageBoxes().back().style, Ok | IconExclamation);
        // After a refusal the field shows the stars again, not the word that was typed.
        QCOMPARE(child<QLineEdit>("lockField")->text(), QStringLiteral("****"));

        QTest::mouseClick(child<QLineEdit>("lockField"), Qt::LeftButton);
        QVERIFY(child<QLineEdit>("lockField")->text().isEmpty());
        QTest::keyClicks(child<QLineEdit>("lockField"), QStringLiteral("wxyz"));
        // The fourth character moves the focus to the button, so Return registers the word.
        QCOMPARE(QApplication::focusWidget(), child("lockButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(child("lockButton")->text(), QStringLiteral("解除"));
        // Registering locks at once: the window shrinks from 426 to its upper 217 pixels.
        QCOMPARE(window->height(), 217);
        QCOMPARE(t->playedVoices(), (QStringList { QStringLiteral("OK!.WAV"), QStringLiteral("WAKARI.WAV") }));
        // An Argon2id hash is stored, not the word itself.
        QVERIFY(setting("DAY_PAS", "PASLK").startsWith(u"$argon2id$"));
        QCOMPARE(child<QLineEdit>("lockField")->text(), QStringLiteral("****"));

        t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        // Differs from the registered word in its last letter only; the window stays small.
        typeLockWord(QStringLiteral("wxyy"));
        QCOMPARE(t->fakes.dialogs->messageBoxes().back().text, QStringLiteral("パスワードが違います。"));
        QCOMPARE(t->fakes.dialogs->messageBoxes().back().title, QStringLiteral("パスワード異常"));
        QCOMPARE(window->height(), 217);

        t->fakes.sound->clear();
        typeLockWord(QStringLiteral("wxyz"));
        // The text is open, yet the word stays registered: the button now offers to erase it.
        QCOMPARE(child("lockButton")->text(), QStringLiteral("登録"));
        QCOMPARE(window->height(), 426);
        QCOMPARE(t->playedVoices(), QStringList { QStringLiteral("OK!.WAV") });

        t->fakes.sound->clear();
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Yes);
        click("lockButton");
        QCOMPARE(t->fakes.dialogs->messageBoxes().back().text, QStringLiteral("登録してあるパスワードを抹消します。"));
        QCOMPARE(t->fakes.dialogs->messageBoxes().back().title, QStringLiteral("マスターパスワード消去"));
        QCOMPARE(t->fakes.dialogs->messageBoxes().back().style, YesNo | IconExclamation | DefButton2);
        QCOMPARE(t->playedVoices(), (QStringList { QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV") }));
        QCOMPARE(child("lockButton")->text(), QStringLiteral("未登録"));
        // "****" in the settings means that no word is registered.
        QCOMPARE(setting("DAY_PAS", "PASLK"), QStringLiteral("****"));
    }

    void lockedTextsShowOnlyTheUpperPartUntilOpened()
    {
        // A word stored as plain text. The calendar opens locked and accepts the same word typed.
        t->settings.writeSetting(u"DAY_PAS", u"PASLK", QStringLiteral("7a7a"));
        open();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(child("lockButton")->text(), QStringLiteral("解除"));
        QCOMPARE(window->height(), 217);

        typeLockWord(QStringLiteral("7a7a"));
        QCOMPARE(window->height(), 426);
        // Opening with a plain stored word replaces it by its hash.
        QVERIFY(setting("DAY_PAS", "PASLK").startsWith(u"$argon2id$"));

        t->fakes.dialogs->answerNextMessageBox(DialogResult::No);
        click("lockButton");
        // On no, the word stays registered and the text stays open.
        QCOMPARE(child("lockButton")->text(), QStringLiteral("登録"));
        QCOMPARE(t->playedVoices().back(), QStringLiteral("OK!.WAV"));
    }

    void noticeModeIsSavedOnEveryClose()
    {
        open();
        click("modeButton");
        QCOMPARE(child("modeButton")->text(), QStringLiteral("待機モード"));
        QCOMPARE(t->playedVoices(), QStringList { QStringLiteral("OK!.WAV") });
        // Leaving by this button keeps the new mode as well.
        click("cancelButton");
        // The first window has to be gone before open() makes the next one.
        QTRY_VERIFY(!window);
        QCOMPARE(setting("DAY_PAS", "DAY1"), QStringLiteral("1"));

        open();
        QCOMPARE(child("modeButton")->text(), QStringLiteral("待機モード"));
        click("modeButton");
        // Closed without any of its buttons, the window still saves the mode.
        window->close();
        QCOMPARE(setting("DAY_PAS", "DAY1"), QStringLiteral("0"));
    }

    void tidyDeletesThePastYears()
    {
        for (const char *name : { "19990101.DAY", "20231231.DAY", "20240101.DAY" })
            writeDay(QString::fromLatin1(name), " 0 0 0text");
        open();
        t->fakes.dialogs->answerNextMessageBox(DialogResult::No);
        click("tidyButton");
        // On no, all three files stay.
        QCOMPARE(dayFiles().size(), 3);
        QCOMPARE(t->fakes.dialogs->messageBoxes().back().text,
                 QStringLiteral("2023 年以降に登録済みスケジュールを消去します。"));
        QCOMPARE(t->fakes.dialogs->messageBoxes().back().title, QStringLiteral("前年スケジュール消去"));
        QCOMPARE(t->fakes.dialogs->messageBoxes().back().style, YesNo | IconExclamation | DefButton2);

        // Moves the view to 2023, so the return to April 2024 can be seen. It also shows that the
        // clock's year decides: the file of 2023 goes while that year is in view.
        click("previousYearButton");
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Yes);
        click("tidyButton");
        QCOMPARE(dayFiles(), QStringList { QStringLiteral("20240101.DAY") });
        QCOMPARE(child("tidyButton")->text(), QStringLiteral("整理"));
        QCOMPARE(window->view(), (YearMonth { 2024, 4 }));
        // The refused attempt played nothing; the one voice belongs to the second.
        QCOMPARE(t->playedVoices(), QStringList { QStringLiteral("OK!.WAV") });
    }

    void savedPlaceOutsideEveryScreenIsMovedOntoOne()
    {
        // Divided by 15 these are 2000 pixels left of the origin and 2000 down.
        t->settings.writeSetting(u"DAY_FormPos", u"FormLeft", QStringLiteral("-30000"));
        t->settings.writeSetting(u"DAY_FormPos", u"FormTop", QStringLiteral("30000"));
        open();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Some overlap is enough, since the size of the screen depends on the machine.
        QVERIFY2(screen.intersects(window->frameGeometry()), "the window is out of sight");
    }

    void savedPlaceOnAWideScreenStaysOnItsSide()
    {
        // 2600 px; read with 16 bits it would wrap to the far left.
        t->settings.writeSetting(u"DAY_FormPos", u"FormLeft", QStringLiteral("39000"));
        // As a signed 16-bit number 39000 is −26536, about 1769 pixels left of the origin.
        t->settings.writeSetting(u"DAY_FormPos", u"FormTop", QStringLiteral("1500"));
        open();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Only the side is checked: on a narrower screen the window is moved in, but has to stay
        // right of the middle.
        QVERIFY2(window->x() > screen.center().x(), qPrintable(QString::number(window->x())));
    }

    void clockLabelFollowsTheClock()
    {
        open();
        // Five past midnight: the label counts twelve hours, so hour 0 reads as 12 in the morning.
        t->fakes.clock->setNow({ QDate(2024, 4, 20), QTime(0, 5) });
        // Called by hand, so the test need not wait for a timer.
        window->clockTick();
        QCOMPARE(label("clockLabel"), QStringLiteral("午前12:05"));
    }
};

// The class has Q_OBJECT and stands in a .cpp file, so the code moc makes for it has to be
// included after it.
QTEST_MAIN(CalendarWindowTest)
#include "CalendarWindowTest.moc"
