/*
 * Drives the timed Windows exit, and the shut-down and restart icons, through the desktop
 * utilities on a rig of fake dialogs, clock, session and sound. A test first queues the answers
 * the dialogs will give, then clicks a button or the star, or sets the clock and ticks, and lastly
 * compares labels, spoken sounds, recorded boxes and session requests. The order matters: answers
 * are queued before the click that opens the boxes, and sounds are cleared before the step whose
 * voices are compared. The rig holds the state that the helpers and slots share.
 */
#include "utilities/TimedExit.h"
#include "UtilitiesRig.h"
#include "core/PasswordDigest.h"
#include "platform/forms/ReleaseLabel.h"

#include <QLabel>

#include <functional>

using Voices = QStringList;

namespace {

// The start time of the tests that use the shared rig. With no exit time set, the input box offers
// it as "10:00", so the time tests can answer with the current minute or one just after it.
const QDateTime monday10 { QDate(2024, 4, 1), QTime(10, 0) };

// The prompt is compared character by character, so the CRLF pairs, the run of blank lines and the
// full-width space before hh:mm all count.
QString timePrompt()
{
    return QStringLiteral("Windows 終了時間入力\r\n\r\n\r\n\r\n\r\n\r\n\r\nWindowsを強制終了\r\n強制終了させたい\r\n"
                          "時間を設定して下さい。\r\n時間設定　hh:mm");
}

// Lets time pass while an input box is open: the scheduler's tick goes on behind a modal box.
class TickingDialogs final : public Dialogs {
public:
    // The inner dialogs are held by reference and not owned, so they must outlive this wrapper.
    TickingDialogs(Dialogs &inner, std::function<void()> duringInput)
        : m_inner(inner)
        , m_duringInput(std::move(duringInput))
    {
    }
    // Passed on without a tick: time moves only during input boxes.
    DialogResult messageBox(QWidget *parent, const QString &text, unsigned style, const QString &title) override
    {
        return m_inner.messageBox(parent, text, style, title);
    }
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText,
                     InputMasking masking) override
    {
        // Runs before the inner call because the fake answers without waiting. The callback
        // therefore sees the state the utilities have while the question is still open.
        m_duringInput();
        return m_inner.inputBox(parent, prompt, title, defaultText, masking);
    }

private:
    Dialogs &m_inner;
    std::function<void()> m_duringInput;
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, which runs once per row, with init() and cleanup() around each run.
class TimedExitTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<UtilitiesRig> rig;

    FakeDialogs &dialogs() { return *rig->t.fakes.dialogs; }
    TimedExit &timedExit() { return rig->utilities.timedExit(); }
    QString exitLabel() const { return rig->utilities.exitTimeLabel()->text(); }
    QString marker() const { return rig->utilities.markerLabel()->text(); }
    // Only moves the fake clock; nothing fires until tick() is called.
    void at(const QDateTime &time) { rig->t.fakes.clock->setNow(time); }
    void tick() { rig->utilities.timedExitTick(); }
    // Needs an unlocked exit: when a password is set, the same button asks for that password
    // instead, and the queued answer would be taken as the password.
    void setTime(const QString &answer)
    {
        dialogs().answerNextInputBox(answer);
        rig->utilities.exitOtherButtonClicked();
    }
    void clickStar() { QTest::mouseClick(rig->utilities.markerLabel(), Qt::LeftButton); }
    // Goes through the star's dialogs: No chooses the password mode, then the password is asked
    // twice and must match. An exit time must be set first. A failing QVERIFY returns from this
    // helper only, so the calling test runs on although it is already marked as failed.
    void lock(const QString &password)
    {
        dialogs().answerNextMessageBox(DialogResult::No);
        dialogs().answerNextInputBox(password);
        dialogs().answerNextInputBox(password);
        clickStar();
        QVERIFY(timedExit().locked());
    }
    // Counts power-off requests only; a reboot request is recorded in the same list but not
    // counted here.
    int powerOffs() const
    {
        const auto &requests = rig->t.fakes.session->requests();
        return int(std::count(requests.begin(), requests.end(), SessionEnd::PowerOff));
    }

private slots:
    void init()
    {
        // A new rig for each row keeps fired flags, locks, recorded boxes and queued answers from
        // leaking into the next one. The clock belongs to the rig, so it can be set only
        // afterwards.
        rig = std::make_unique<UtilitiesRig>();
        at(monday10);
        rig->t.fakes.sound->clear();
    }
    void cleanup() { rig.reset(); }

    void timedExitFiresOnceAMinuteAndReArmsTheNextDay_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QList<QDateTime>>("ticks");
        QTest::addColumn<int>("powerOffs");
        const QDateTime tuesday = monday10.addDays(1);
        // The three ticks all fall within 10:00, at 0.5, 1 and 59 seconds. The first fires and the
        // other two must not.
        QTest::newRow("the current minute, once")
            << QStringLiteral("10:00") << false
            << QList<QDateTime> { monday10.addMSecs(500), monday10.addSecs(1), monday10.addSecs(59) } << 1;
        // Monday 10:00 fires and is refused, and 10:01 does not repeat it. The tick at 09:59 on
        // Tuesday lies below the exit time and arms it again, so 10:00 fires a second time.
        QTest::newRow("refused, again the next day")
            << QStringLiteral("10:00") << true
            << QList<QDateTime> { monday10, monday10.addSecs(60), tuesday.addSecs(-60), tuesday } << 2;
        // Ticks at 10:00, 10:01, 23:00 and 10:00 the next day. None is earlier than 10:00, so the
        // exit is not armed again and the last tick stays silent, although the date has changed.
        QTest::newRow("not again before the time has passed below it")
            << QStringLiteral("10:00") << true
            << QList<QDateTime> { monday10, monday10.addSecs(60), monday10.addSecs(13 * 3600), tuesday } << 1;
        // The boundary of the minute: 10:00:59 is still too early for 10:01, and 10:01:00 fires.
        QTest::newRow("a later time") << QStringLiteral("10:01") << false
                                      << QList<QDateTime> { monday10.addSecs(59), monday10.addSecs(60) } << 1;
        // Both ticks lie in the minute 10:00, so reading just the valid start of the text would
        // show up as a power-off.
        QTest::newRow("a rejected time never fires")
            << QStringLiteral("10:0x") << false << QList<QDateTime> { monday10, monday10.addSecs(30) } << 0;
    }
    void timedExitFiresOnceAMinuteAndReArmsTheNextDay()
    {
        QFETCH(QString, answer);
        QFETCH(bool, refused);
        QFETCH(QList<QDateTime>, ticks);
        QFETCH(int, powerOffs);
        rig->t.fakes.session->setAnswer(!refused);
        // Used by the row whose time is rejected, which brings up a message box; in the other rows
        // it stays queued.
        dialogs().answerNextMessageBox(DialogResult::Ok);
        setTime(answer);
        rig->t.fakes.sound->clear();

        for (const QDateTime &time : ticks) {
            at(time);
            tick();
        }

        // The fetched local hides the helper of the same name, hence this->.
        QCOMPARE(this->powerOffs(), powerOffs);
        QCOMPARE(rig->host.closeAllCalls, powerOffs);
        QCOMPARE(int(rig->voices().count(QStringLiteral("OTUTOME.WAV"))), powerOffs);
        // Together with the count above, this proves that no other kind of session end was
        // requested.
        QCOMPARE(rig->t.fakes.session->requests().size(), size_t(powerOffs));
    }

    void theOfferedTimeIsNotTheExitTimeWhileTheBoxIsOpen()
    {
        // Only ownership moves. The fake itself stays where it is, so the pointer in the rig's
        // fakes still reaches it for queuing answers and reading the recorded boxes.
        std::unique_ptr<Dialogs> fake = std::move(rig->t.fakes.platform.dialogs);
        rig->t.fakes.platform.dialogs = std::make_unique<TickingDialogs>(*fake, [this] { tick(); });
        rig->t.fakes.dialogs->answerNextInputBox(QString());
        rig->utilities.exitOtherButtonClicked();
        QCOMPARE(rig->t.fakes.dialogs->inputBoxes().back().defaultText, QStringLiteral("10:00"));
        // The clock stands at 10:00 and the box offers 10:00. Had the offer been stored as the
        // exit time before the answer came, the tick during the box would have requested a
        // power-off.
        QCOMPARE(powerOffs(), 0);
        // Gives the fake back to the platform before the local owner goes out of scope, and
        // destroys the wrapper that refers to it.
        rig->t.fakes.platform.dialogs = std::move(fake);
    }

    void settingTheExitTime_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("exitTime");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::newRow("a time") << QStringLiteral("22:30") << QStringLiteral("22:30:00") << QStringLiteral("22:30")
                                << QString();
        // Full-width digits and colon are accepted and normalised: "７：０５" becomes 07:05:00, and
        // the label shows 07:05.
        QTest::newRow("full width") << QStringLiteral("７：０５") << QStringLiteral("07:05:00")
                                    << QStringLiteral("07:05") << QString();
        QTest::newRow("cancel clears it") << QString() << QString() << QString() << QString();
        // The text is kept as the exit time, as typed, but the label and marker stay blank as if
        // no time were set.
        QTest::newRow("not a time") << QStringLiteral("そのうち") << QStringLiteral("そのうち") << QString()
                                    << QStringLiteral("時間の指定方法が正しくありません。");
    }
    void settingTheExitTime()
    {
        QFETCH(QString, answer);
        QFETCH(QString, exitTime);
        QFETCH(QString, label);
        QFETCH(QString, message);
        // Sets a first time, so that each row replaces or clears an existing one. The box offers
        // the clock's time now, and must offer 18:00 the second time.
        setTime(QStringLiteral("18:00"));
        QCOMPARE(dialogs().inputBoxes()[0].defaultText, QStringLiteral("10:00"));
        QCOMPARE(exitLabel(), QStringLiteral("18:00"));
        QCOMPARE(marker(), QStringLiteral(" ☆"));
        dialogs().answerNextMessageBox(DialogResult::Ok);
        rig->t.fakes.sound->clear();

        setTime(answer);

        const InputBoxCall &box = dialogs().inputBoxes()[1];
        QCOMPARE(box.prompt, timePrompt());
        QCOMPARE(box.title, QStringLiteral("Windows の終了時間"));
        QCOMPARE(box.defaultText, QStringLiteral("18:00"));
        QCOMPARE(box.masking, InputMasking::Plain);
        QCOMPARE(rig->voices(), Voices { QStringLiteral("HAIT.WAV") });
        QCOMPARE(timedExit().exitTime(), exitTime);
        QCOMPARE(exitLabel(), label);
        // Trimming removes the space after the caption when the label is empty.
        QCOMPARE(rig->utilities.exitTimeLabel()->accessibleName(), (QStringLiteral("終了時刻 ") + label).trimmed());
        QCOMPARE(marker(), label.isEmpty() ? QString() : QStringLiteral(" ☆"));
        QCOMPARE(dialogs().messageBoxes().empty() ? QString() : dialogs().messageBoxes().back().text, message);
        if (!message.isEmpty()) {
            QCOMPARE(dialogs().messageBoxes().back().title, QStringLiteral("Tavisu"));
            QCOMPARE(dialogs().messageBoxes().back().style, unsigned(MessageBoxStyle::Ok));
        }
        // A tick turns the hollow star into the filled one; without a valid time the marker stays
        // empty.
        tick();
        QCOMPARE(marker(), label.isEmpty() ? QString() : QStringLiteral(" ★"));
    }

    void theStarCancelsOrLocks_data()
    {
        QTest::addColumn<DialogResult>("answer");
        QTest::addColumn<QStringList>("passwords");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("exitTime");
        QTest::addColumn<QString>("message");
        const QString time = QStringLiteral("21:00:00");
        QTest::newRow("yes cancels the timed exit")
            << DialogResult::Yes << QStringList() << false << QString() << QString();
        QTest::newRow("cancel changes nothing") << DialogResult::Cancel << QStringList() << false << time << QString();
        QTest::newRow("no and the same password twice locks")
            << DialogResult::No << QStringList { QStringLiteral("ひみつ"), QStringLiteral("ひみつ") } << true << time
            << QString();
        // A mismatch at the second box shows a message and leaves the exit unlocked, but the time
        // of 21:00 is kept.
        QTest::newRow("two different passwords lock nothing")
            << DialogResult::No << QStringList { QStringLiteral("abc"), QStringLiteral("abd") } << false << time
            << QStringLiteral("パスワードが合いません、解除します。");
        // An empty first password ends the attempt without a message; time and lock state stay as
        // they were.
        QTest::newRow("no password given")
            << DialogResult::No << QStringList { QString() } << false << time << QString();
    }
    void theStarCancelsOrLocks()
    {
        QFETCH(DialogResult, answer);
        QFETCH(QStringList, passwords);
        QFETCH(bool, locked);
        QFETCH(QString, exitTime);
        QFETCH(QString, message);
        setTime(QStringLiteral("21:00"));
        rig->t.fakes.sound->clear();
        dialogs().answerNextMessageBox(answer);
        for (const QString &password : passwords)
            dialogs().answerNextInputBox(password);
        dialogs().answerNextMessageBox(DialogResult::Ok);

        clickStar();

        const MessageBoxCall &question = dialogs().messageBoxes()[0];
        QCOMPARE(question.text,
                 QStringLiteral(
                     "時限Windows 終了を解除しますか？\nパスワードモードヘ移行しますか？\n\n解除　 　ﾊﾟｽﾜｰﾄﾞﾓｰﾄﾞ"));
        QCOMPARE(question.title, QStringLiteral("時限Windows 終了 の確認"));
        QCOMPARE(question.style, unsigned(MessageBoxStyle::YesNoCancel | MessageBoxStyle::IconQuestion));
        QCOMPARE(rig->voices(), (Voices { QStringLiteral("HAIT.WAV"), QStringLiteral("OK!.WAV") }));
        QCOMPARE(timedExit().locked(), locked);
        QCOMPARE(timedExit().exitTime(), exitTime);
        QCOMPARE(dialogs().messageBoxes().size() > 1 ? dialogs().messageBoxes()[1].text : QString(), message);
        const auto &inputs = dialogs().inputBoxes();
        // Starts at 1 because box 0 is the one in which setTime() entered the time.
        for (size_t i = 1; i < inputs.size(); ++i) {
            QCOMPARE(inputs[i].masking, InputMasking::Masked);
            QCOMPARE(inputs[i].title,
                     i == 1 ? QStringLiteral("Windows の終了パスワード") : QStringLiteral("パスワードの再確認"));
        }
        // Both prompts are compared only in the rows that reach the second password box.
        if (inputs.size() > 2) {
            QCOMPARE(inputs[1].prompt,
                     QStringLiteral("Windows 終了ﾊﾟｽﾜｰﾄﾞ\r\n\r\n\r\n\r\n\r\n\r\n\r\nWindowsを強制終了\r\n"
                                    "させたい設定時間の\r\nﾊﾟｽﾜｰﾄﾞを設定して下さい。"));
            QCOMPARE(inputs[2].prompt,
                     QStringLiteral("Windows 終了ﾊﾟｽﾜｰﾄﾞ確認\r\n\r\n\r\n\r\n\r\n\r\n\r\nWindowsを強制終了\r\n"
                                    "させたい設定時間の\r\nﾊﾟｽﾜｰﾄﾞを再確認します。"));
        }
        // Two ticks show the star blinking, filled and then hollow. The first character is P when
        // locked and a space when not.
        tick();
        QCOMPARE(marker(), locked ? QStringLiteral("P★") : exitTime.isEmpty() ? QString() : QStringLiteral(" ★"));
        tick();
        QCOMPARE(marker(), locked ? QStringLiteral("P☆") : exitTime.isEmpty() ? QString() : QStringLiteral(" ☆"));
        // The label leaves out the seconds: "21:00:00" becomes "21:00", and an empty time stays
        // empty.
        QCOMPARE(exitLabel(), exitTime.left(5));
    }

    void onlyTheRightPasswordReleases()
    {
        setTime(QStringLiteral("21:00"));
        lock(QStringLiteral("ひみつ"));
        // While locked the time cannot be changed: she names the lock and asks for the password.
        dialogs().answerNextMessageBox(DialogResult::Ok);
        dialogs().answerNextInputBox(QStringLiteral("wrong"));
        rig->utilities.exitOtherButtonClicked();
        QCOMPARE(dialogs().messageBoxes().back().text, QStringLiteral("パスワードが設定してあります。"));
        // Taken after the wrong password, to show below that releasing with the right one opens no
        // further message box.
        const size_t boxes = dialogs().messageBoxes().size();
        QCOMPARE(
            dialogs().inputBoxes().back().prompt,
            QStringLiteral("Windows 終了ﾊﾟｽﾜｰﾄﾞ\r\n\r\n\r\n\r\n\r\n\r\n\r\nWindowsを強制終了\r\n設定時間、解除用の\r\n"
                           "ﾊﾟｽﾜｰﾄﾞを設定して下さい。"));
        QCOMPARE(dialogs().inputBoxes().back().masking, InputMasking::Masked);
        QVERIFY(timedExit().locked());
        QCOMPARE(timedExit().exitTime(), QStringLiteral("21:00:00"));

        dialogs().answerNextInputBox(QStringLiteral("ひみつ"));
        clickStar();
        QCOMPARE(dialogs().messageBoxes().size(), boxes);
        QVERIFY(!timedExit().locked());
        // Releasing the lock also cancels the timed exit, so label and marker go blank too.
        QCOMPARE(timedExit().exitTime(), QString());
        QCOMPARE(exitLabel(), QString());
        QCOMPARE(marker(), QString());
        QCOMPARE(dialogs().unscriptedCalls(), 0);
    }

    void theExitTimeSurvivesARestartOnlyWhenLocked_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("without a password") << false;
        QTest::newRow("with a password") << true;
    }
    void theExitTimeSurvivesARestartOnlyWhenLocked()
    {
        QFETCH(bool, locked);
        setTime(QStringLiteral("23:15"));
        if (locked)
            lock(QStringLiteral("pass word"));
        rig->utilities.saveState();
        const QString stored = rig->t.settings.readSettingString(u"TMER_END", u"TIMER_PAS", {}, 4096);
        // Only the locked row leaves a digest in the settings, and the password must not be
        // readable there in either row.
        QCOMPARE(PasswordDigest::isDigest(stored), locked);
        QVERIFY(!stored.contains(QStringLiteral("pass word")));

        // Built without starting, because start() reads the settings and the saved file has to be
        // in place by then. QFile::copy does not overwrite, so the existing file is removed first.
        UtilitiesRig again(false);
        QFile::remove(again.t.settings.path());
        QVERIFY(QFile::copy(rig->t.settings.path(), again.t.settings.path()));
        again.start();
        QCOMPARE(again.utilities.timedExit().locked(), locked);
        QCOMPARE(again.utilities.timedExit().exitTime(), locked ? QStringLiteral("23:15:00") : QString());
        again.utilities.timedExitTick();
        QCOMPARE(again.utilities.markerLabel()->text(), locked ? QStringLiteral("P★") : QString());
        QCOMPARE(again.utilities.exitTimeLabel()->text(), locked ? QStringLiteral("23:15") : QString());
    }

    void aPlainPasswordOfAnEarlierVersionStillReleasesAndIsHashedAtTheNextSave()
    {
        // The plain password and the time are written before start(), which then loads them as a
        // locked exit.
        UtilitiesRig old(false);
        old.t.settings.writeSetting(u"TMER_END", u"TIMER_PAS", QStringLiteral("old secret"));
        old.t.settings.writeSetting(u"TMER_END", u"TIMER_END", QStringLiteral("07:30:00"));
        old.start();
        QVERIFY(old.utilities.timedExit().locked());
        QCOMPARE(old.utilities.timedExit().exitTime(), QStringLiteral("07:30:00"));
        // Loading alone does not rewrite the stored password; it becomes a digest when the state
        // is saved.
        QCOMPARE(old.t.settings.readSettingString(u"TMER_END", u"TIMER_PAS", {}, 4096), QStringLiteral("old secret"));
        old.utilities.saveState();
        const QString stored = old.t.settings.readSettingString(u"TMER_END", u"TIMER_PAS", {}, 4096);
        QVERIFY(PasswordDigest::isDigest(stored));
        QVERIFY(PasswordDigest::matches(stored, QStringLiteral("old secret")));

        // A locked star asks for the password straight away, so no message box answer is queued.
        old.t.fakes.dialogs->answerNextInputBox(QStringLiteral("old secret"));
        QTest::mouseClick(old.utilities.markerLabel(), Qt::LeftButton);
        QVERIFY(!old.utilities.timedExit().locked());
    }

    void shutDownAndRestartIcons_data()
    {
        QTest::addColumn<bool>("shutDown");
        QTest::addColumn<DialogResult>("answer");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QStringList>("voices");
        QTest::addColumn<int>("requests");
        const QString hait = QStringLiteral("HAIT.WAV");
        const QString ok = QStringLiteral("OK!.WAV");
        QTest::newRow("shut down") << true << DialogResult::Yes << true
                                   << QStringList { hait, QStringLiteral("OTUTOME.WAV") } << 1;
        // A refused request is still recorded; the extra sound at the end marks the refusal.
        QTest::newRow("shut down refused")
            << true << DialogResult::Yes << false << QStringList { hait, QStringLiteral("OTUTOME.WAV"), ok } << 1;
        // When the user says No, the session is not asked, so its prepared answer has no effect.
        QTest::newRow("shut down declined") << true << DialogResult::No << true << QStringList { hait, ok } << 0;
        QTest::newRow("restart") << false << DialogResult::Yes << true
                                 << QStringList { hait, QStringLiteral("WAKARI.WAV") } << 1;
        QTest::newRow("restart refused") << false << DialogResult::Yes << false
                                         << QStringList { hait, QStringLiteral("WAKARI.WAV"), ok } << 1;
        QTest::newRow("restart declined") << false << DialogResult::No << true << QStringList { hait, ok } << 0;
    }
    void shutDownAndRestartIcons()
    {
        QFETCH(bool, shutDown);
        QFETCH(DialogResult, answer);
        QFETCH(bool, agreed);
        QFETCH(QStringList, voices);
        QFETCH(int, requests);
        rig->t.fakes.session->setAnswer(agreed);
        dialogs().answerNextMessageBox(answer);

        if (shutDown)
            rig->utilities.exitClicked();
        else
            rig->utilities.restartClicked();

        const MessageBoxCall &box = dialogs().messageBoxes().front();
        QCOMPARE(box.text,
                 shutDown ? QStringLiteral("Windows を終了してもいいですか？\n")
                          : QStringLiteral("Windows をリスタートしてもいいですか？\n"));
        QCOMPARE(box.title,
                 shutDown ? QStringLiteral("Windows の終了確認") : QStringLiteral("Windows リスタート の確認"));
        QCOMPARE(box.style, unsigned(MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion));
        QCOMPARE(rig->voices(), voices);
        QCOMPARE(int(rig->t.fakes.session->requests().size()), requests);
        // The list is empty in the declined rows, where front() must not be called.
        if (requests)
            QCOMPARE(rig->t.fakes.session->requests().front(), shutDown ? SessionEnd::PowerOff : SessionEnd::Reboot);
        // The host is told to close everything once per request, even if the session then refuses,
        // and not at all when the user declines.
        QCOMPARE(rig->host.closeAllCalls, requests);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TimedExitTest)
#include "TimedExitTest.moc"
