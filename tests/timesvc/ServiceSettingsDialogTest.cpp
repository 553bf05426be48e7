/*
 * Drives a shown ServiceSettingsDialog with synthetic mouse and key events and checks the result
 * in the widgets, the live service settings and the settings store. A test may first seed the
 * store or the service; makeDialog() then loads the service from the store and shows the dialog,
 * so entries put straight into the service have to be saved before that call. Message boxes go to
 * a fake whose answer is queued before the click that raises the box. Much of the checking
 * concerns what is written when: flags act on the service at once, an entry group's own OK saves,
 * the dialog's OK saves and hides, and Cancel fills everything again from the store.
 */
#include "timesvc/ServiceSettingsDialog.h"
#include "platform/forms/PictureButton.h"
#include "tests/support/TestContext.h"
#include "timesvc/TimedEntryGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// addColumn() and QFETCH carry these enums through Qt's meta-type system, so both types are
// declared to it here, at global scope and ahead of their first use in a data table.
Q_DECLARE_METATYPE(ServiceFlag)
Q_DECLARE_METATYPE(TimedTable)

class ServiceSettingsDialogTest : public QObject {
    Q_OBJECT

private:
    // The dialog is built from this object's context, so the context has to outlive it. The
    // declaration order gives that on destruction, as members go in reverse order, and cleanup()
    // keeps the same order by hand.
    std::unique_ptr<TestContext> t;
    std::unique_ptr<ServiceSettingsDialog> dialog;

    // Loads the service from the store first, so that the dialog and the service start from the
    // same values. Whatever a test wants to see in the controls must be in the store before this
    // call; changes made only in the service's entries would be replaced by the load.
    void makeDialog()
    {
        t->service.loadServiceSettings(t->settings);
        dialog = std::make_unique<ServiceSettingsDialog>(t->context);
        dialog->showServiceSettingsDialog();
        // Mouse events and item rectangles depend on a window that is laid out and on screen, so
        // the helper waits until it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    TimedEntryGroup *group(TimedTable table) const { return dialog->group(table); }
    // A check box reacts to clicks on its indicator and caption, not on the empty space to their
    // right. The default click position, the centre, could miss in a wide box, so the click goes 8
    // pixels from the left edge at half height.
    void clickBox(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    // Selects a row the way a user does. visualItemRect() answers in viewport coordinates and the
    // viewport receives the mouse events, so the click is sent there and not to the list itself.
    void clickLine(TimedTable table, int row)
    {
        QListWidget *list = group(table)->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // Sends the plain click that selects the row and then the double click at the same point,
    // which makes the dialog load that entry into the group's fields.
    void doubleClickLine(TimedTable table, int row)
    {
        QListWidget *list = group(table)->list();
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Types text key by key, as an input method delivers it.
    static void type(QLineEdit *field, const QString &text)
    {
        // The line edit inserts the text an event carries, so an unknown key code is enough and
        // Japanese characters work as well as digits. Unlike setText(), this takes the typing
        // path, where the field's typed limit applies; one event per character lets the limit act
        // in the middle of a text.
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field, &press);
        }
    }
    // The default "(missing)" tells a key that was never written from one that holds an empty
    // value. Tests compare against it to show that a refused entry left nothing in the store.
    QString stored(const QString &key) const
    {
        return t->settings.readSettingString(u"pach", key, QStringLiteral("(missing)"));
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // settings or scripted answers left by another.
    void init() { t = std::make_unique<TestContext>(); }
    // The dialog goes first because it still refers to the context.
    void cleanup()
    {
        dialog.reset();
        t.reset();
    }

    // Captions are compared character by character, so half-width and full-width forms differ, and
    // the full-width space that opens the StartTopLeft caption counts.
    void captions_data()
    {
        QTest::addColumn<ServiceFlag>("flag");
        QTest::addColumn<QString>("caption");
        QTest::newRow("HourlyChime") << ServiceFlag::HourlyChime << QStringLiteral("時報セット");
        QTest::newRow("CoffeeTimes") << ServiceFlag::CoffeeTimes << QStringLiteral("ｺﾋｰﾀｲﾑｾｯﾄ");
        QTest::newRow("WeeklyCalls") << ServiceFlag::WeeklyCalls << QStringLiteral("呼出ｾｯﾄ");
        QTest::newRow("VoiceOn") << ServiceFlag::VoiceOn << QStringLiteral("音声ｾｯﾄ");
        QTest::newRow("ClockShown") << ServiceFlag::ClockShown << QStringLiteral("時刻表示");
        QTest::newRow("StartTopLeft") << ServiceFlag::StartTopLeft << QStringLiteral("　画面初期位置");
        QTest::newRow("NoticesCloseThemselves")
            << ServiceFlag::NoticesCloseThemselves << QStringLiteral("ｻｰﾋﾞｽ ﾘｾｯﾄﾀｲﾑｾｯﾄ");
        QTest::newRow("ResourceThreshold10") << ServiceFlag::ResourceThreshold10 << QStringLiteral("ﾘｿｰｽ  X10% ﾛ20%");
        QTest::newRow("FileDisplayPosition") << ServiceFlag::FileDisplayPosition << QStringLiteral("ﾌｧｨﾙ表示位置");
        QTest::newRow("OwnSoundFiles") << ServiceFlag::OwnSoundFiles << QStringLiteral("ﾀｲﾏｰ音声切替");
        QTest::newRow("Doze") << ServiceFlag::Doze << QStringLiteral("居眠りする");
        QTest::newRow("NotesOnTop") << ServiceFlag::NotesOnTop << QStringLiteral("付箋を常に上に");
        QTest::newRow("CalculatorRight") << ServiceFlag::CalculatorRight << QStringLiteral("電卓表示 右位置");
        QTest::newRow("FrameCorrection") << ServiceFlag::FrameCorrection
                                         << QStringLiteral("表示枠がずれる(再起動して下さい)");
    }
    // A box must carry its caption and also not be hidden within the dialog, so a flag whose box
    // exists but is never shown fails here.
    void captions()
    {
        QFETCH(ServiceFlag, flag);
        QFETCH(QString, caption);
        makeDialog();
        QCOMPARE(dialog->flagBox(flag)->text(), caption);
        QVERIFY(dialog->flagBox(flag)->isVisibleTo(dialog.get()));
    }

    // Covers the texts and geometry that don't depend on the stored settings.
    void windowAndFixedTexts()
    {
        makeDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("サービス設定"));
        QCOMPARE(dialog->size(), ServiceSettingsDialog::clientSize);
        QVERIFY(!dialog->isModal());
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        // The expected place is a fixed offset from the centre of the area left free by panels.
        // With a free area of 1920×1040 at the origin the centre is (959, 519) and the dialog has
        // to be at (607, 295).
        QCOMPARE(dialog->pos(), screen.center() - QPoint(352, 224));
        QCOMPARE(group(TimedTable::Coffee)->title(), QStringLiteral("ｺｰﾋｰﾀｲﾑ設定"));
        QCOMPARE(group(TimedTable::Weekly)->title(), QStringLiteral("呼出設定"));
        QCOMPARE(group(TimedTable::Annual)->title(), QStringLiteral("年間呼出"));
        QCOMPARE(dialog->okButton()->text(), QStringLiteral("ＯＫ"));
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
        const QStringList soundCaptions = { QStringLiteral("ﾜﾝﾀｯﾁﾀｲﾏ"), QStringLiteral("ｺｰﾋｰﾀｲﾑ"),
                                            QStringLiteral("呼出設定"), QStringLiteral("年間呼出") };
        for (size_t i = 0; i < ServiceSettingsDialog::soundCount; ++i)
            QCOMPARE(dialog->soundLabel(i)->text(), soundCaptions[static_cast<int>(i)]);
        // These labels are looked up by text. findChildren() searches the whole widget tree, so
        // labels inside the entry groups are collected too.
        QStringList labels;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("彼女の名前")));
        QVERIFY(labels.contains(QStringLiteral("音声ファィル(ﾌﾙﾊﾟｽで設定)")));
        QVERIFY(labels.contains(QStringLiteral("hh:mm")));
        for (const TimedTable table : { TimedTable::Weekly, TimedTable::Annual }) {
            // Exactly two column headings mention the message length: one begins with the weekday,
            // the other with the date pattern. Either order is accepted, so the test doesn't
            // depend on the order in which the labels were created.
            const QStringList columns = labels.filter(QStringLiteral("ﾒｯｾｰｼﾞ 半角20字以内"));
            QCOMPARE(columns.size(), 2);
            QVERIFY(columns[0].startsWith(QStringLiteral("曜日")) || columns[1].startsWith(QStringLiteral("曜日")));
            QVERIFY(columns[0].startsWith(QStringLiteral("yyyy-mm-dd"))
                    || columns[1].startsWith(QStringLiteral("yyyy-mm-dd")));
            QCOMPARE(group(table)->onBox()->text(), QStringLiteral("ON"));
            QCOMPARE(group(table)->okButton()->text(), QStringLiteral("OK"));
        }
    }

    // With nothing stored beforehand, the controls must show the built-in defaults, which are
    // spelled out here as literal texts.
    void aFreshFileFillsEveryControl()
    {
        makeDialog();
        const std::pair<TimedTable, QString> lines[] = {
            { TimedTable::Coffee, QStringLiteral("  ○  00:00") },
            { TimedTable::Weekly, QStringLiteral("  ○  ∞　00:00　") },
            { TimedTable::Annual, QStringLiteral("  ○  0000-00-00　00:00　") },
        };
        // All twenty rows of a table have the same default line, so one expected text per table is
        // enough.
        for (const auto &[table, line] : lines) {
            QListWidget *list = group(table)->list();
            QCOMPARE(list->count(), 20);
            for (int row = 0; row < 20; ++row)
                QCOMPARE(list->item(row)->text(), line);
        }
        // The order of the symbols matches the stored day codes 1 to 8: code 5 is 金 and code 8 is
        // ∞, every day. No symbol is chosen until an entry is loaded or the user picks one.
        QComboBox *days = group(TimedTable::Weekly)->dayBox();
        QStringList symbols;
        for (int i = 0; i < days->count(); ++i)
            symbols << days->itemText(i);
        QCOMPARE(symbols.join(u' '), QStringLiteral("月 火 水 木 金 土 日 ∞"));
        QCOMPARE(days->currentText(), QString());
        QVERIFY(dialog->flagBox(ServiceFlag::HourlyChime)->isChecked());
        QVERIFY(!dialog->flagBox(ServiceFlag::Doze)->isChecked());
        QCOMPARE(dialog->soundField(0)->text(), t->directory.path() + QStringLiteral("T-N.WAV"));
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("Tavisu"));
        QCOMPARE(dialog->nameField()->maxLength(), 10);
        // The entry fields limit typing only, so they are checked through typedLimit(), while the
        // name field uses the line edit's own maxLength(). A longer value from the store can still
        // appear in an entry field.
        QCOMPARE(group(TimedTable::Annual)->dateField()->typedLimit(), 10);
        QCOMPARE(group(TimedTable::Annual)->timeField()->typedLimit(), 5);
        QCOMPARE(group(TimedTable::Weekly)->messageField()->typedLimit(), 20);
    }

    // Double-clicking must bring an entry's stored fields back into the editing controls,
    // separately for each table.
    void doubleClickLoadsTheEntry()
    {
        t->service.weekly()[3]
            = { QStringLiteral("1"), QStringLiteral("08:05"), QStringLiteral("朝会"), QStringLiteral("5") };
        t->service.annual()[0]
            = { QStringLiteral("1"), QStringLiteral("2024-12-24"), QStringLiteral("19:00"), QStringLiteral("イブ") };
        // makeDialog() loads the service again from the store, so the two seeded entries must be
        // saved first.
        t->service.saveServiceSettings(t->settings);
        makeDialog();
        doubleClickLine(TimedTable::Weekly, 3);
        TimedEntryGroup *weekly = group(TimedTable::Weekly);
        QVERIFY(weekly->onBox()->isChecked());
        QCOMPARE(weekly->timeField()->text(), QStringLiteral("08:05"));
        QCOMPARE(weekly->messageField()->text(), QStringLiteral("朝会"));
        QCOMPARE(weekly->dayBox()->currentText(), QStringLiteral("金"));
        doubleClickLine(TimedTable::Annual, 0);
        QCOMPARE(group(TimedTable::Annual)->dateField()->text(), QStringLiteral("2024-12-24"));
        QCOMPARE(group(TimedTable::Annual)->timeField()->text(), QStringLiteral("19:00"));
        // Row 4 was never set, so loading it has to replace what row 3 left behind: the switch
        // goes off and the day changes from 金 to the default ∞.
        doubleClickLine(TimedTable::Weekly, 4);
        QVERIFY(!weekly->onBox()->isChecked());
        QCOMPARE(weekly->dayBox()->currentText(), QStringLiteral("∞"));
    }

    // A key holds the field number followed by the entry number, which is the row plus one.
    // TC1(23) is field 2 of entry 3, hence row 2, and TC3(320) is field 3 of entry 20, hence row
    // 19. In the coffee and weekly tables the time is field 2; in the annual table the date takes
    // that place and the time is field 3.
    void entryOk_data()
    {
        QTest::addColumn<TimedTable>("table");
        QTest::addColumn<int>("row"); // -1: no line selected
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("message"); // the box's text, "" for none
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const QString badTime = QStringLiteral("時間の指定方法が正しくありません。");
        QTest::newRow("coffee") << TimedTable::Coffee << 2 << QStringLiteral("15:00") << QString()
                                << QStringLiteral("TC1(23)") << QStringLiteral("15:00");
        QTest::newRow("typed without its zero") << TimedTable::Weekly << 0 << QStringLiteral("8:05") << QString()
                                                << QStringLiteral("TC2(21)") << QStringLiteral("8:05");
        QTest::newRow("annual") << TimedTable::Annual << 19 << QStringLiteral("23:30") << QString()
                                << QStringLiteral("TC3(320)") << QStringLiteral("23:30");
        QTest::newRow("bad time") << TimedTable::Coffee << 2 << QStringLiteral("15時") << badTime
                                  << QStringLiteral("TC1(23)") << QStringLiteral("(missing)");
        // A valid time with no selected line is ignored without a message box. The next row shows
        // that the time is checked before the selection: "8:61" brings the box up even though no
        // line is selected.
        QTest::newRow("no line selected") << TimedTable::Weekly << -1 << QStringLiteral("08:05") << QString()
                                          << QStringLiteral("TC2(21)") << QStringLiteral("(missing)");
        QTest::newRow("no line, bad time") << TimedTable::Weekly << -1 << QStringLiteral("8:61") << badTime
                                           << QStringLiteral("TC2(21)") << QStringLiteral("(missing)");
    }
    void entryOk()
    {
        QFETCH(TimedTable, table);
        QFETCH(int, row);
        QFETCH(QString, time);
        QFETCH(QString, message);
        QFETCH(QString, key);
        QFETCH(QString, value);
        makeDialog();
        TimedEntryGroup *entries = group(table);
        // Row -1 skips the click, which leaves the list without a selection.
        if (row >= 0)
            clickLine(table, row);
        clickBox(entries->onBox());
        type(entries->timeField(), time);
        // Only the annual group has a date field, and the coffee group has no message field. The
        // accessors give null for what a group lacks, so one test body serves the three tables.
        if (entries->dateField())
            type(entries->dateField(), QStringLiteral("2024-4-1"));
        if (entries->messageField())
            type(entries->messageField(), QStringLiteral("メッセージ"));
        // The answer has to be queued before the click, because the box is raised and answered
        // while the click is being handled.
        if (!message.isEmpty())
            t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        QTest::mouseClick(entries->okButton(), Qt::LeftButton);

        // Zero unscripted calls means that no dialog appeared for which the test had not prepared
        // an answer.
        QCOMPARE(t->fakes.dialogs->unscriptedCalls(), 0);
        const auto &boxes = t->fakes.dialogs->messageBoxes();
        QCOMPARE(boxes.empty(), message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(boxes[0].text, message);
            QCOMPARE(boxes[0].title, QStringLiteral("間違ってまーーす。"));
            QCOMPARE(boxes[0].style, unsigned(MessageBoxStyle::Ok));
        }
        QCOMPARE(stored(key), value);
        // Only a valid time together with a selected line stores the entry. In the other cases the
        // typed time and the ON switch stay as they are, so the user can correct the input and
        // press OK again.
        const bool storedEntry = message.isEmpty() && row >= 0;
        // A stored entry clears the fields and the list shows it with half-width separators.
        QCOMPARE(entries->timeField()->text().isEmpty(), storedEntry);
        QCOMPARE(entries->onBox()->isChecked(), !storedEntry);
        if (storedEntry) {
            QCOMPARE(entries->list()->count(), 20);
            const QString line = entries->list()->item(row)->text();
            QVERIFY2(line.startsWith(QStringLiteral("  ●  ")), qPrintable(line));
            QVERIFY2(line.contains(value), qPrintable(line));
            // No day was picked, so the weekly line shows ∞. In the annual line only the gap
            // before the message turns half-width; the space between date and time stays
            // full-width.
            if (table == TimedTable::Weekly)
                QCOMPARE(line, QStringLiteral("  ●  ∞  8:05 メッセージ"));
            if (table == TimedTable::Annual)
                QCOMPARE(line, QStringLiteral("  ●  2024-4-1　23:30  メッセージ"));
            if (entries->messageField())
                QVERIFY(entries->messageField()->text().isEmpty());
        }
    }

    // What the user typed is what is stored: a date with slashes, a time without its zero, a long time from the
    // file. A message longer than 20 characters from the file is shown whole and refused, not cut and stored.
    void entryOkStoresAsTypedAndRefusesAMessageTooLong_data()
    {
        QTest::addColumn<QString>("fromFile"); // TC3 fields 2, 3 and 4 of entry 1 as the file holds them
        QTest::addColumn<QString>("typed"); // typed at the end of the date field
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("message");
        // Twenty-five characters, five above the typed limit and still four above it after the
        // single Backspace in the test.
        const QString longMessage = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉ");
        // Typing "8" after "2027/2/2" gives "2027/2/28", which is stored with its slashes and not
        // rewritten with hyphens.
        QTest::newRow("date with slashes")
            << QStringLiteral("2027/2/2|8:05|朝会") << QStringLiteral("8") << QString() << QStringLiteral("2027/2/28")
            << QStringLiteral("8:05") << QStringLiteral("朝会");
        QTest::newRow("seconds in the time")
            << QStringLiteral("2027-02-28|08:05:10|朝会") << QString() << QString() << QStringLiteral("2027-02-28")
            << QStringLiteral("08:05:10") << QStringLiteral("朝会");
        QTest::newRow("25 characters") << (QStringLiteral("2027-02-28|08:05|") + longMessage) << QString()
                                       << QStringLiteral("メッセージ数がオーバーしています。")
                                       << QStringLiteral("2027-02-28") << QStringLiteral("08:05") << longMessage;
    }
    void entryOkStoresAsTypedAndRefusesAMessageTooLong()
    {
        QFETCH(QString, fromFile);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, message);
        const QStringList fields = fromFile.split(u'|');
        // Writes fields 1 to 4 of entry 1 (switch, date, time, message) straight to the store.
        // That bypasses the checks of the dialog, so values it would not let a user type can be
        // present when it loads.
        t->settings.writeSetting(u"pach", u"TC3(11)", QStringLiteral("1"));
        t->settings.writeSetting(u"pach", u"TC3(21)", fields[0]);
        t->settings.writeSetting(u"pach", u"TC3(31)", fields[1]);
        t->settings.writeSetting(u"pach", u"TC3(41)", fields[2]);
        makeDialog();
        TimedEntryGroup *annual = group(TimedTable::Annual);
        doubleClickLine(TimedTable::Annual, 0);
        // Loading must not cut anything. "08:05:10" has eight characters in a field that takes
        // five by typing, and the 25-character message appears whole.
        QCOMPARE(annual->messageField()->text(), fields[2]);
        QCOMPARE(annual->timeField()->text(), fields[1]);
        type(annual->dateField(), typed);
        // Typing stops at the limit; a longer text from the file may only get shorter.
        type(annual->messageField(), QStringLiteral("x"));
        // With 朝会 in the field there is room and the "x" is added; with 25 characters it is
        // rejected and the text stays the same.
        QCOMPARE(annual->messageField()->text(), fields[2].size() < 20 ? fields[2] + u'x' : fields[2]);
        // Backspace works at any length. It removes the "x" from the short message and brings the
        // long one down to 24 characters, which is still too many for OK.
        QTest::keyClick(annual->messageField(), Qt::Key_Backspace);
        QCOMPARE(annual->messageField()->text(), fields[2].size() < 20 ? fields[2] : fields[2].chopped(1));
        if (!refusal.isEmpty())
            t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        QTest::mouseClick(annual->okButton(), Qt::LeftButton);

        QCOMPARE(t->fakes.dialogs->unscriptedCalls(), 0);
        QCOMPARE(t->fakes.dialogs->messageBoxes().empty(), refusal.isEmpty());
        if (!refusal.isEmpty())
            QCOMPARE(t->fakes.dialogs->messageBoxes()[0].text, refusal);
        // For the refused message the expected values are those seeded above, 25-character message
        // included, which shows that neither the shortened text nor anything else was written.
        QCOMPARE(stored(QStringLiteral("TC3(21)")), date);
        QCOMPARE(stored(QStringLiteral("TC3(31)")), time);
        QCOMPARE(stored(QStringLiteral("TC3(41)")), message);
    }

    // Of 25 typed characters the first 20 stay and the rest are dropped, and the time field keeps
    // the first five of "08:05:10". The text is cut at the end, not rejected as a whole.
    void typingStopsAtTheLimit()
    {
        makeDialog();
        TimedEntryGroup *weekly = group(TimedTable::Weekly);
        type(weekly->messageField(), QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねの"));
        QCOMPARE(weekly->messageField()->text(), QStringLiteral("あいうえおかきくけこさしすせそたちつてと"));
        type(weekly->timeField(), QStringLiteral("08:05:10"));
        QCOMPARE(weekly->timeField()->text(), QStringLiteral("08:05"));
    }

    // The order of the steps is the point here. The chime is switched off before the entry's OK
    // and the voice after it, so Cancel must keep the first change and take back the second.
    void cancelAfterAnEntryOkKeepsWhatItSaved()
    {
        makeDialog();
        clickBox(dialog->flagBox(ServiceFlag::HourlyChime));
        QVERIFY(!t->service.hourlyChime()); // live before any OK
        clickLine(TimedTable::Coffee, 0);
        type(group(TimedTable::Coffee)->timeField(), QStringLiteral("10:15"));
        // The group's OK saves more than its own entry: the chime flag changed earlier reaches the
        // store with it.
        QTest::mouseClick(group(TimedTable::Coffee)->okButton(), Qt::LeftButton);
        clickBox(dialog->flagBox(ServiceFlag::VoiceOn));
        type(dialog->soundField(0), QStringLiteral("X"));
        QVERIFY(!t->service.voiceOn());

        // Cancel goes back to what the store holds at this moment, which is the state at the
        // entry's OK and not the state at opening. The chime stays off and 10:15 stays stored,
        // while the voice flag and the "X" in the sound field are discarded.
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!t->service.hourlyChime());
        QVERIFY(t->service.voiceOn());
        QCOMPARE(t->service.coffee()[0].time, QStringLiteral("10:15"));
        QCOMPARE(t->service.alarmSound(), t->directory.path() + QStringLiteral("T-N.WAV"));
        // Filled again from the file, with full-width separators.
        QVERIFY(!dialog->flagBox(ServiceFlag::HourlyChime)->isChecked());
        QVERIFY(dialog->flagBox(ServiceFlag::VoiceOn)->isChecked());
        QCOMPARE(dialog->soundField(0)->text(), t->service.alarmSound());
        QCOMPARE(group(TimedTable::Weekly)->list()->item(0)->text(), QStringLiteral("  ○  ∞　00:00　"));
    }

    // Covers four ways to fill a control before the dialog's OK: a long typed path, an emptied
    // path, a path reset through its label, and a changed name.
    void okSavesPathsAndName()
    {
        makeDialog();
        const QString longPath = QStringLiteral(
            "/home/user/Music/voices/とても長いフォルダーの名前/さらに長いサブフォルダー/その下/アラーム.wav");
        // Guards the test data: the path has to stay longer than 50 characters for the check that
        // it is stored uncut to mean anything.
        QVERIFY(longPath.size() > 50);
        dialog->soundField(0)->clear();
        type(dialog->soundField(0), longPath);
        // This field is left empty on purpose. OK must then store the default file in the data
        // directory, as the FILE_WAV2 check below shows.
        dialog->soundField(1)->clear();
        dialog->soundField(2)->setText(QStringLiteral("/tmp/other.wav"));
        // Clicking the label of a sound puts that sound's default path back into its field,
        // replacing the text set just before.
        QTest::mouseClick(dialog->soundLabel(2), Qt::LeftButton);
        QCOMPARE(dialog->soundField(2)->text(), t->directory.path() + QStringLiteral("JUSTTIME.WAV"));
        dialog->nameField()->clear();
        type(dialog->nameField(), QStringLiteral("ミナ"));
        clickBox(dialog->flagBox(ServiceFlag::NoticesCloseThemselves));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);

        QVERIFY(!dialog->isVisible());
        // Asks for pathCapacity explicitly, unlike stored(), because a long path has to come back
        // whole to be compared.
        const auto read = [&](const char16_t *section, const char16_t *key) {
            return t->settings.readSettingString(QStringView(section), QStringView(key), QString(), pathCapacity);
        };
        QCOMPARE(read(u"FILE_WAV1", u"FILE_WAV1"), longPath);
        QCOMPARE(read(u"FILE_WAV2", u"FILE_WAV2"), t->directory.path() + QStringLiteral("OTUTOME.WAV"));
        QCOMPARE(read(u"FILE_WAV3", u"FILE_WAV3"), t->directory.path() + QStringLiteral("JUSTTIME.WAV"));
        QCOMPARE(read(u"NAME_NAME", u"NAME"), QStringLiteral("ミナ"));
        QCOMPARE(read(u"pach", u"TS9"), QStringLiteral("0"));
        // OK has to update the running service as well as the store, so the new path and name
        // apply without another load.
        QCOMPARE(t->service.alarmSound(), longPath);
        QCOMPARE(t->service.characterName(), QStringLiteral("ミナ"));
    }

    // Only the coffee and weekly groups are paired with a switch; the annual group is used in the
    // test as the one that must not react.
    void groupsFollowTheirSwitches_data()
    {
        QTest::addColumn<ServiceFlag>("flag");
        QTest::addColumn<TimedTable>("table");
        QTest::newRow("coffee") << ServiceFlag::CoffeeTimes << TimedTable::Coffee;
        QTest::newRow("weekly") << ServiceFlag::WeeklyCalls << TimedTable::Weekly;
    }
    // A group's enabled state has to follow its flag in two ways: when the box is clicked, and
    // when the dialog is filled again from the store.
    void groupsFollowTheirSwitches()
    {
        QFETCH(ServiceFlag, flag);
        QFETCH(TimedTable, table);
        makeDialog();
        QVERIFY(group(table)->isEnabled());
        clickBox(dialog->flagBox(flag));
        QVERIFY(!group(table)->isEnabled());
        QVERIFY(!group(table)->okButton()->isEnabled());
        QVERIFY(!group(table)->list()->isEnabled());
        QVERIFY(group(TimedTable::Annual)->isEnabled());
        clickBox(dialog->flagBox(flag));
        QVERIFY(group(table)->isEnabled());

        // The flag is saved as off while the dialog still shows it as on. cancel() reads the store
        // again, so the group must be disabled although nobody clicked its box.
        t->service.setFlag(flag, false);
        t->service.saveServiceSettings(t->settings);
        dialog->cancel();
        QVERIFY(!group(table)->isEnabled());
    }

    // These two flags have effects outside the settings: one runs the animation's doze timer, the
    // other is announced by a signal. Both effects have to start on the click and be undone by
    // Cancel.
    void dozeAndNotesOnTopActAtOnceAndFollowCancelBack()
    {
        makeDialog();
        QSignalSpy notesOnTop(dialog.get(), &ServiceSettingsDialog::notesOnTopChanged);
        QVERIFY(!t->animation.dozeTimer().isActive());
        clickBox(dialog->flagBox(ServiceFlag::Doze));
        QVERIFY(t->animation.dozeTimer().isActive());
        clickBox(dialog->flagBox(ServiceFlag::NotesOnTop));
        QCOMPARE(notesOnTop.count(), 1);
        QVERIFY(!t->service.notesOnTop());

        // Cancel restores both flags from the store. That must stop the timer and raise the signal
        // a second time, or listeners would keep the discarded setting.
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QVERIFY(!t->animation.dozeTimer().isActive());
        QCOMPARE(notesOnTop.count(), 2);
        QVERIFY(t->service.notesOnTop());
    }

    // Both ways of leaving the dialog without a button have to discard changes just as Cancel
    // does.
    void closingWithoutOkIsCancel_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("window close button") << false;
        QTest::newRow("Escape in a text box") << true;
    }

    void closingWithoutOkIsCancel()
    {
        QFETCH(bool, escape);
        makeDialog();
        clickBox(dialog->flagBox(ServiceFlag::ClockShown));
        // The key goes to the name field, so the test also proves that a text box doesn't swallow
        // Escape before the dialog can act on it.
        if (escape)
            QTest::keyClick(dialog->nameField(), Qt::Key_Escape);
        else
            dialog->close();
        QVERIFY(!dialog->isVisible());
        QVERIFY(t->service.clockShown());
        // Shows the same dialog object again to check that the box itself was put back, not only
        // the flag in the service.
        dialog->showServiceSettingsDialog();
        QVERIFY(dialog->flagBox(ServiceFlag::ClockShown)->isChecked());
    }
};

// Supplies main() with the application object that widgets need. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ServiceSettingsDialogTest)
#include "ServiceSettingsDialogTest.moc"
