/*
 * Exercises the drop utilities on files written to disk while the window, sound, clock and dialogs
 * are fakes. A typical test writes files, hands their paths to the rig as a drop, clicks one
 * action, then compares the voices played, boxes shown, icon positions, window width and files
 * left behind. Dialog answers have to be queued before the click that uses them, in the order the
 * boxes will appear. The sound log is usually emptied between drop and click, since the drop plays
 * voices of its own. Slots ending in _data supply the rows for the test of the same name.
 */
#include "utilities/FileDrop.h"
#include "UtilitiesRig.h"
#include "platform/forms/Twips.h"
#include "platform/ports/LhasaArchiver.h"
#include "platform/text/Cp932.h"
#include "tests/platform/ports/LzhFixture.h"
#include "utilities/FileList.h"

#include <QLabel>
#include <QListWidget>

#include <cerrno>
#include <sys/stat.h>

using Voices = QStringList;

class FileDropTest : public QObject {
    Q_OBJECT

private:
    // Qt Test runs init and cleanup around each data row, so queued answers, logged calls and a
    // waiting drop do not leak from one row into the next. The pointer is empty outside a running
    // test.
    std::unique_ptr<UtilitiesRig> rig;

    // Despite its name this drops nothing: it writes the file under desk/ and returns the path for
    // the caller to pass to rig->drop. Using a name twice gives the same path with the contents
    // written again. The default contents serve tests that look only at names or at whether the
    // file exists.
    QString dropped(const char *name, const QByteArray &contents = "contents")
    {
        const QString path = rig->file(QStringLiteral("desk/") + QString::fromUtf8(name));
        rig->write(path, contents);
        return path;
    }
    // Removes the write bits from the file but leaves its directory writable. POSIX lets a file be
    // deleted from a writable directory whatever its own mode, so a locked file that survives
    // shows that the utilities looked at the mode themselves.
    static void makeReadOnly(const QString &path) { ::chmod(QFile::encodeName(path).constData(), 0444); }
    // The log of boxes in the order shown, with index 0 the first since the rig was built.
    // Emptying the sound log does not touch it.
    const std::vector<MessageBoxCall> &boxes() const { return rig->t.fakes.dialogs->messageBoxes(); }

private slots:
    void init() { rig = std::make_unique<UtilitiesRig>(); }
    void cleanup() { rig.reset(); }

    // The rows depart from the plain one in a single condition each. The widths one below and one
    // above plainWidth show that a narrower window still takes a drop, so the limit is an upper
    // bound and not an equality.
    void dropIsTakenOnlyInThePlainState_data()
    {
        QTest::addColumn<bool>("panelOpen");
        QTest::addColumn<int>("widthTwips");
        QTest::addColumn<bool>("earlierDrop");
        QTest::addColumn<bool>("taken");
        QTest::newRow("plain") << false << FileDrop::plainWidth << false << true;
        QTest::newRow("a panel open") << true << FileDrop::plainWidth << false << false;
        QTest::newRow("narrower than plain") << false << FileDrop::plainWidth - 1 << false << true;
        QTest::newRow("widened") << false << FileDrop::plainWidth + 1 << false << false;
        QTest::newRow("action row showing") << false << FileDrop::plainWidth << true << false;
    }
    void dropIsTakenOnlyInThePlainState()
    {
        QFETCH(bool, panelOpen);
        QFETCH(int, widthTwips);
        QFETCH(bool, earlierDrop);
        QFETCH(bool, taken);
        rig->host.panelShowing = panelOpen;
        rig->host.setWidthTwips(widthTwips);
        // The panel and width are still plain in the row that uses this, so the first drop is
        // taken and leaves the action row showing for the second to meet.
        if (earlierDrop)
            QVERIFY(rig->drop({ dropped("first.txt") }));
        // setWidthTwips logs itself, and an earlier drop has already switched the panel and played
        // its voices. Without emptying both logs the "action row showing" row would find those
        // traces and fail.
        rig->host.calls.clear();
        rig->t.fakes.sound->clear();

        QCOMPARE(rig->drop({ dropped("a.txt") }), taken);
        // Even a drop that arrives anyway is ignored outside the plain state.
        rig->utilities.filesDropped({ dropped("b.txt") });

        // When a.txt is taken, the action row it opens makes b.txt the unwanted drop, so exactly
        // one panel switch is expected and the last file is still a.txt. When a.txt is refused,
        // b.txt meets the same refusal and there is no switch at all.
        QCOMPARE(rig->host.calls.filter(QStringLiteral("setPanelIndex")),
                 taken ? QStringList { QStringLiteral("setPanelIndex %1").arg(int(PanelState::DropPending)) }
                       : QStringList());
        QCOMPARE(rig->voices().contains(QStringLiteral("DOKONI.WAV")), taken);
        if (taken)
            QCOMPARE(rig->utilities.drop().files().back().fileName, QStringLiteral("a.txt"));
    }

    // The last file alone decides whether Extract is offered: memo.txt then old.LZH shows it,
    // old.lzh then README does not. The extension is matched without regard to case, and
    // photos.2024.lzh checks that an earlier dot in the name does no harm.
    void reactionAndActionRow_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("extract");
        QTest::newRow("one text file") << QStringList { QStringLiteral("memo.txt") } << false;
        QTest::newRow("an archive last") << QStringList { QStringLiteral("memo.txt"), QStringLiteral("old.LZH") }
                                         << true;
        QTest::newRow("lower case archive") << QStringList { QStringLiteral("photos.2024.lzh") } << true;
        QTest::newRow("an archive first")
            << QStringList { QStringLiteral("old.lzh"), QStringLiteral("README") } << false;
    }
    void reactionAndActionRow()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, extract);
        QStringList paths;
        for (const QString &name : names)
            paths << dropped(name.toUtf8().constData());
        // The fake clock keeps a running total, so the pause made by the drop is measured as a
        // difference.
        const qint64 pausedBefore = rig->t.fakes.clock->pausedMilliseconds();
        QVERIFY(rig->drop(paths));

        QCOMPARE(rig->voices(), (Voices { QStringLiteral("HAIT.WAV"), QStringLiteral("DOKONI.WAV") }));
        QCOMPARE(rig->t.character.currentCell(), 16);
        QCOMPARE(rig->t.fakes.clock->pausedMilliseconds() - pausedBefore, 1000);
        QVERIFY(rig->t.animation.idleTimer().isActive());
        for (ActionIcon icon : { ActionIcon::Burn, ActionIcon::Keep, ActionIcon::Peek })
            QVERIFY(rig->host.iconShown(icon));
        QCOMPARE(rig->host.iconShown(ActionIcon::Extract), extract);
        // iconShown compares against the PanelIcons table, so a wrong entry there would go
        // unnoticed. This literal position pins one entry independently.
        QCOMPARE(rig->host.actionIcon(ActionIcon::Keep).pos(), QPoint(32, 96));
        QCOMPARE(int(rig->utilities.drop().files().size()), names.size());
        // The stored directory keeps its trailing slash.
        QCOMPARE(rig->utilities.drop().files().front().directory, rig->file(QStringLiteral("desk/")));
    }

    void burnReportsReadOnlyFilesAndGoesOn_data()
    {
        QTest::addColumn<DialogResult>("answer");
        QTest::newRow("ok") << DialogResult::Ok;
        QTest::newRow("cancel") << DialogResult::Cancel;
    }
    void burnReportsReadOnlyFilesAndGoesOn()
    {
        QFETCH(DialogResult, answer);
        // The locked file sits in the middle, so the loss of c.txt shows that burning goes on past
        // a file it has to leave.
        const QStringList paths { dropped("a.txt"), dropped("locked.txt"), dropped("c.txt") };
        makeReadOnly(paths[1]);
        QVERIFY(rig->drop(paths));
        rig->t.fakes.sound->clear();
        const qint64 pausedBefore = rig->t.fakes.clock->pausedMilliseconds();
        // The first answer goes to the confirmation, the second to the read-only notice. With
        // Cancel no notice comes up and the second answer stays unused.
        rig->t.fakes.dialogs->answerNextMessageBox(answer);
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);

        rig->utilities.burnClicked();

        QCOMPARE(boxes().front().text, QStringLiteral("すべて燃やしてもいいですか？"));
        QCOMPARE(boxes().front().title, QStringLiteral("確認しまーす。"));
        QCOMPARE(boxes().front().style, unsigned(MessageBoxStyle::OkCancel));
        // Refusing the confirmation deletes nothing and leaves the action row up, so another
        // action can still be chosen for the same drop.
        if (answer == DialogResult::Cancel) {
            QCOMPARE(rig->voices(), (Voices { QStringLiteral("OK!.WAV"), QStringLiteral("UFUT.WAV") }));
            QVERIFY(QFile::exists(paths[0]) && QFile::exists(paths[2]));
            QVERIFY(rig->host.iconShown(ActionIcon::Keep));
            return;
        }
        QCOMPARE(rig->voices(),
                 (Voices { QStringLiteral("OK!.WAV"), QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV") }));
        QCOMPARE(int(boxes().size()), 2);
        QCOMPARE(boxes()[1].text, QStringLiteral("読み出し専用ファイルです。\n") + paths[1]);
        QCOMPARE(boxes()[1].title, QStringLiteral("注意"));
        QVERIFY(!QFile::exists(paths[0]));
        QVERIFY(QFile::exists(paths[1]));
        QVERIFY(!QFile::exists(paths[2]));
        // Counted from after the drop, so the 1000 ms the drop itself pauses is not part of these
        // 3000.
        QCOMPARE(rig->t.fakes.clock->pausedMilliseconds() - pausedBefore, 3000);
        for (ActionIcon icon : { ActionIcon::Burn, ActionIcon::Keep, ActionIcon::Peek, ActionIcon::Extract })
            QVERIFY(!rig->host.iconShown(icon));
        QVERIFY(rig->host.narrow());
        QVERIFY(rig->utilities.dropWelcome());
    }

    // The order of the three paths matters: the link is burnt first, the missing file then raises
    // the error, and the target comes last. The target would be lost either if deletion followed
    // the link or if burning carried on after the error, so its surviving contents rule out both.
    void burnStopsAtAnErrorAndNeverDeletesALinksTarget()
    {
        const QString target = dropped("target.txt", "kept");
        const QString link = rig->file(QStringLiteral("desk/link.txt"));
        QVERIFY(QFile::link(target, link));
        QVERIFY(rig->drop({ link, rig->file(QStringLiteral("desk/gone.txt")), target }));
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);

        rig->utilities.burnClicked();

        // QFile::exists follows links and would report on the target, so the link itself is asked
        // about.
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(rig->read(target), QByteArray("kept"));
        QCOMPARE(boxes().back().text, QStringLiteral("ディスクが書き込み禁止です｡"));
        QCOMPARE(boxes().back().title, QStringLiteral("注意"));
    }

    // Yes overwrites the stored copy and uses up the source, No leaves both as they were but still
    // moves b.txt, and Cancel leaves b.txt behind as well.
    void keepAsksBeforeReplacingAStoredFile_data()
    {
        QTest::addColumn<DialogResult>("answer");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("sourceLeft");
        QTest::addColumn<bool>("secondMoved");
        QTest::newRow("yes replaces it") << DialogResult::Yes << QByteArray("new") << false << true;
        QTest::newRow("no skips the file") << DialogResult::No << QByteArray("old") << true << true;
        QTest::newRow("cancel stops the rest") << DialogResult::Cancel << QByteArray("old") << true << false;
    }
    void keepAsksBeforeReplacingAStoredFile()
    {
        QFETCH(DialogResult, answer);
        QFETCH(QByteArray, stored);
        QFETCH(bool, sourceLeft);
        QFETCH(bool, secondMoved);
        const QString storedPath = rig->file(QStringLiteral("FILE_X/a.txt"));
        rig->write(storedPath, "old");
        // A fixed time makes the prompt's text predictable. The single-digit hour also checks the
        // format, which gives 7:08:09 without padding the hour.
        const QDateTime storedTime(QDate(2020, 5, 6), QTime(7, 8, 9));
        {
            // Qt sets a file time only through an open file. ReadWrite does not truncate as
            // WriteOnly alone would, so "old" keeps its 3 bytes, and the inner block closes the
            // file before the drop.
            QFile file(storedPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.setFileTime(storedTime, QFileDevice::FileModificationTime);
        }
        const QString source = dropped("a.txt", "new");
        const QString second = dropped("b.txt", "second");
        // Read before the click, since in the Yes row the source is gone afterwards.
        const QDateTime sourceTime = QFileInfo(source).lastModified();
        QVERIFY(rig->drop({ source, second }));
        rig->t.fakes.sound->clear();
        // Ok answers the question whether to keep the files at all, and the row's answer goes to
        // the replace prompt.
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        rig->t.fakes.dialogs->answerNextMessageBox(answer);

        rig->utilities.keepClicked();

        // The voices are the same for all three answers: stopping at the replace prompt still ends
        // with the closing voice, unlike refusing the first question when burning.
        QCOMPARE(rig->voices(),
                 (Voices { QStringLiteral("OK!.WAV"), QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV") }));
        QCOMPARE(boxes()[0].text, QStringLiteral("預かってもいいですか？"));
        // The question and one prompt make two boxes. b.txt has no namesake in FILE_X, so it moves
        // without asking.
        QCOMPARE(int(boxes().size()), 2);
        const MessageBoxCall &prompt = boxes()[1];
        QCOMPARE(prompt.title, QStringLiteral("ファイル移動操作"));
        QCOMPARE(
            prompt.style,
            unsigned(MessageBoxStyle::YesNoCancel | MessageBoxStyle::IconExclamation | MessageBoxStyle::DefButton2));
        // "new" and "old" are both 3 bytes long, so it is the paths and times that tell the two
        // halves of the prompt apart.
        QCOMPARE(prompt.text,
                 QStringLiteral("指定されたファイル はすでに存在しています｡\n\n From : ") + source
                     + QStringLiteral("\n 3ﾊﾞｲﾄ ") + sourceTime.toString(QStringLiteral("yyyy/MM/dd H:mm:ss"))
                     + QStringLiteral("\n TO : ") + storedPath
                     + QStringLiteral("\n 3ﾊﾞｲﾄ 2020/05/06 7:08:09\n\n 　上書き　　 パスする　　 すべての転送中止"));
        QCOMPARE(rig->read(storedPath), stored);
        QCOMPARE(QFile::exists(source), sourceLeft);
        // The rig's read gives "<missing>" for a file that is not there, which lets one comparison
        // cover both outcomes.
        const QByteArray secondStored = secondMoved ? QByteArray("second") : QByteArray("<missing>");
        QCOMPARE(rig->read(rig->file(QStringLiteral("FILE_X/b.txt"))), secondStored);
        QCOMPARE(QFile::exists(second), !secondMoved);
        // The row closes even when Cancel stopped the transfer halfway.
        QVERIFY(!rig->host.iconShown(ActionIcon::Keep));
    }

    // The second path already lies in FILE_X, so its source and destination are the same file.
    // Clearing the destination before moving would destroy the only copy.
    void keepSkipsReadOnlyFilesAndKeepsStoredFilesThatAreDroppedAgain()
    {
        const QString locked = dropped("locked.txt");
        makeReadOnly(locked);
        const QString storedPath = rig->file(QStringLiteral("FILE_X/kept.txt"));
        rig->write(storedPath, "precious");
        QVERIFY(rig->drop({ locked, storedPath }));
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        // Stands ready in case a replace prompt appears. The test does not demand one, but even a
        // Yes must leave the contents intact.
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Yes);

        rig->utilities.keepClicked();

        QCOMPARE(boxes()[1].text, QStringLiteral("読み出し専用ファイルです。\n") + locked);
        QVERIFY(QFile::exists(locked));
        QCOMPARE(rig->read(storedPath), QByteArray("precious"));
    }

    // One file is UTF-8 with LF line ends and the other CP932 with CRLF, so the listing has to
    // recognise the encoding of each file and drop the carriage return too. Only the first line
    // may show: the second line of 買い物.txt is left out.
    void peekListsEachFirstLineAndASecondPeekCloses()
    {
        const QString utf8 = dropped("買い物.txt", "卵と牛乳\nパン\n");
        const QString sjis = dropped("予定.txt", Cp932::encodeLossy(QStringLiteral("会議は十時\r\n")));
        QVERIFY(rig->drop({ utf8, sjis }));
        rig->t.fakes.sound->clear();

        rig->utilities.peekClicked();

        QCOMPARE(rig->voices(), (Voices { QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV") }));
        QCOMPARE(rig->host.widthTwips(), FileDrop::peekWidth);
        FileList &list = rig->utilities.fileList();
        QCOMPARE(list.header().text(), QStringLiteral(" File_Name ﾌｧｨﾙ一行内容．．．．"));
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.list().item(0)->text(), QStringLiteral("買い物.txt 卵と牛乳"));
        QCOMPARE(list.list().item(1)->text(), QStringLiteral("予定.txt 会議は十時"));
        // Peek stays up while the other icons go, because a second click on it is the way to close
        // the list.
        QVERIFY(rig->host.iconShown(ActionIcon::Peek));
        for (ActionIcon icon : { ActionIcon::Burn, ActionIcon::Keep, ActionIcon::Extract })
            QVERIFY(!rig->host.iconShown(icon));
        QVERIFY(!rig->utilities.dropWelcome());

        // Emptied again so that the closing click's single voice is compared alone.
        rig->t.fakes.sound->clear();
        rig->utilities.peekClicked();
        QCOMPARE(rig->voices(), Voices { QStringLiteral("OK!.WAV") });
        QCOMPARE(list.count(), 0);
        QVERIFY(rig->host.narrow());
        QVERIFY(!rig->host.iconShown(ActionIcon::Peek));
    }

    // error and notExtracted are what the fake archiver reports back. An error outranks the count,
    // as the row with ENOTDIR and 1 shows, and a count without an error gets the message with the
    // number in it. An empty answer stands for a cancelled input box.
    void extractHandsTheCommandLineToTheArchiver_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("notExtracted");
        QTest::addColumn<QStringList>("voicesAfterBox");
        QTest::addColumn<QString>("message");
        QTest::newRow("extracted") << QStringLiteral("/tmp/展開先") << 0 << 0
                                   << QStringList { QStringLiteral("WAKARI.WAV"), QStringLiteral("OK!.WAV") }
                                   << QString();
        QTest::newRow("archive unreadable")
            << QStringLiteral("/tmp/展開先") << int(EIO) << 0 << QStringList { QStringLiteral("WAKARI.WAV") }
            << QStringLiteral("予期しないエラーです、ｅｒｒ=57");
        // This message ends in a full-width stop and the next row's in a half-width one. They are
        // two different texts, so the marks must not be evened out.
        QTest::newRow("destination write-protected")
            << QStringLiteral("/sys/x") << int(EACCES) << 0 << QStringList { QStringLiteral("WAKARI.WAV") }
            << QStringLiteral("ディスクが書き込み禁止です。");
        QTest::newRow("an entry failed among others")
            << QStringLiteral("/tmp/展開先") << int(ENOTDIR) << 1 << QStringList { QStringLiteral("WAKARI.WAV") }
            << QStringLiteral("ディスクが書き込み禁止です｡");
        QTest::newRow("entries skipped") << QStringLiteral("/tmp/展開先") << 0 << 2
                                         << QStringList { QStringLiteral("WAKARI.WAV") }
                                         << QStringLiteral("解凍出来なかったﾌｧｲﾙが 2 個あります。");
        QTest::newRow("cancelled") << QString() << 0 << 0 << QStringList { QStringLiteral("OK!.WAV") } << QString();
    }
    void extractHandsTheCommandLineToTheArchiver()
    {
        QFETCH(QString, answer);
        QFETCH(int, error);
        QFETCH(int, notExtracted);
        QFETCH(QStringList, voicesAfterBox);
        QFETCH(QString, message);
        // The space in the name checks that the path reaches the command line and the prompt
        // unchanged, and the upper-case extension still counts as an archive.
        const QString archive = dropped("古い 書庫.LZH");
        QVERIFY(rig->drop({ archive }));
        QVERIFY(rig->host.iconShown(ActionIcon::Extract));
        rig->t.fakes.sound->clear();
        rig->t.fakes.archiver->setResult({ error, {}, notExtracted });
        rig->t.fakes.dialogs->answerNextInputBox(answer);

        rig->utilities.extractClicked();

        const InputBoxCall &box = rig->t.fakes.dialogs->inputBoxes().front();
        QCOMPARE(box.title, QStringLiteral("解凍先ﾃﾞｨﾚｸﾄﾘｰ"));
        QCOMPARE(box.defaultText, rig->file(QStringLiteral("desk/")));
        QCOMPARE(box.prompt,
                 QStringLiteral(
                     "解凍先ﾃﾞｨﾚｸﾄﾘｰの確認\r\n変更をしない場合はそのまま　ＯＫ　してね\r\n\r\n--------------------\r\n"
                     "ﾌｧｲﾙ = 古い 書庫.LZH\r\n--------------------\r\n\r\n\r\n\r\n圧縮ﾌｧｲﾙの解凍先"));
        // HAIT and WAKARI come with the input box whatever the answer is. A successful extraction
        // therefore plays WAKARI twice and ends on OK!, while cancelling adds only OK!.
        QCOMPARE(rig->voices(), (Voices { QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV") } + voicesAfterBox));
        const QStringList calls = rig->t.fakes.archiver->calls();
        // The log also holds the calls made while the archiver was set up, so the test looks for
        // the absence of "lha" instead of an empty log. As with burning, cancelling leaves the row
        // up.
        if (answer.isEmpty()) {
            QVERIFY(!calls.join(u' ').contains(QStringLiteral("lha")));
            QVERIFY(rig->host.iconShown(ActionIcon::Extract));
            return;
        }
        QCOMPARE(calls.back(), QStringLiteral("lha x ") + archive + u' ' + answer);
        // No box at all counts as an empty message, which is what a clean extraction expects.
        QCOMPARE(boxes().empty() ? QString() : boxes().back().text, message);
        if (!message.isEmpty())
            QCOMPARE(boxes().back().title, QStringLiteral("注意"));
        for (ActionIcon icon : { ActionIcon::Burn, ActionIcon::Keep, ActionIcon::Peek, ActionIcon::Extract })
            QVERIFY(!rig->host.iconShown(icon));
        QVERIFY(rig->utilities.dropWelcome());
    }

    // The real archiver on archives that hold nothing to extract, or a broken one: each gets a message of its own.
    void extractionTellsWhatTheArchiveIs_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("message");
        // The last byte belongs to the stored contents, so "hello" becomes "hellX" while the
        // header still carries the checksum of the original.
        QByteArray damaged = LzhFixture::level0(LzhFixture::Method::Stored, "a.txt", "hello");
        damaged[damaged.size() - 1] = 'X';
        QTest::newRow("0-byte file") << QByteArray() << QStringLiteral("圧縮ファイルではありません。");
        QTest::newRow("random bytes") << QByteArray("\x13\x99\x02 random bytes \xF0\x01", 20)
                                      << QStringLiteral("圧縮ファイルではありません。");
        // A lone zero byte is the mark that ends an LZH archive, so this is a valid archive
        // without entries, unlike the 0-byte file above.
        QTest::newRow("empty archive") << QByteArray(1, '\0') << QStringLiteral("圧縮ファイルの中は空です。");
        // The entry claims 5368709125 bytes but carries the 5 of "small". The cast comes before
        // the shift because 5 << 30 does not fit in a 32-bit int. The entry is counted as not
        // extracted and the archive is not called damaged.
        QTest::newRow("5 GiB claim") << LzhFixture::level2(LzhFixture::Method::Stored, "huge.bin", {}, "small", 'U',
                                                           (quint64(5) << 30) + 5)
                + QByteArray(1, '\0') << QStringLiteral("解凍出来なかったﾌｧｲﾙが 1 個あります。");
        QTest::newRow("damaged archive") << damaged + QByteArray(1, '\0')
                                         << QStringLiteral("圧縮ファイルが壊れています。");
    }
    void extractionTellsWhatTheArchiveIs()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QString, message);
        // Replaces the fake in the platform before the click, so the bytes of each row are parsed
        // by the real archiver.
        rig->t.fakes.platform.archiver = std::make_unique<LhasaArchiver>();
        QVERIFY(rig->drop({ dropped("a.lzh", archive) }));
        rig->t.fakes.dialogs->answerNextInputBox(rig->file(QStringLiteral("out")));

        rig->utilities.extractClicked();

        QCOMPARE(int(boxes().size()), 1);
        QCOMPARE(boxes().front().text, message);
        QCOMPARE(boxes().front().title, QStringLiteral("注意"));
        // The destination does not exist beforehand, and none of these archives may cause it to be
        // created.
        QVERIFY(!QFileInfo::exists(rig->file(QStringLiteral("out"))));
    }

    // A file of hers where an entry goes is replaced only when she says so, as the keep action asks.
    void extractionAsksBeforeReplacingAFile_data()
    {
        QTest::addColumn<DialogResult>("answer");
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<QString>("message");
        // The third entry, ..\climbs.txt, would land outside the destination, so it is counted as
        // not extracted even when the prompt is answered with Yes.
        const QString climbing = QStringLiteral("解凍出来なかったﾌｧｲﾙが 1 個あります。");
        QTest::newRow("yes replaces it") << DialogResult::Yes << QByteArray("from the archive") << QByteArray("next")
                                         << climbing;
        // An entry passed over by choice is counted apart from one that could not be extracted,
        // giving two lines with 1 each.
        QTest::newRow("no passes it") << DialogResult::No << QByteArray("hers") << QByteArray("next")
                                      << climbing + QStringLiteral("\nパスしたﾌｧｲﾙが 1 個あります。");
        // Cancel ends the run before the climbing entry is reached, so there is no count to report
        // and no second box.
        QTest::newRow("cancel stops the rest")
            << DialogResult::Cancel << QByteArray("hers") << QByteArray("<missing>") << QString();
    }
    void extractionAsksBeforeReplacingAFile()
    {
        QFETCH(DialogResult, answer);
        QFETCH(QByteArray, kept);
        QFETCH(QByteArray, next);
        QFETCH(QString, message);
        rig->t.fakes.platform.archiver = std::make_unique<LhasaArchiver>();
        const QString hers = rig->file(QStringLiteral("out/notes.txt"));
        rig->write(hers, "hers");
        {
            QFile file(hers);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.setFileTime(QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9)), QFileDevice::FileModificationTime);
        }
        const QString archive = dropped("a.lzh");
        // Overwrites the placeholder contents that dropped() has just put at this path. The
        // conflicting entry comes first, so next.txt shows whether the run continued after the
        // answer.
        QVERIFY(LzhFixture::write(archive,
                                  { LzhFixture::level0(LzhFixture::Method::Stored, "notes.txt", "from the archive"),
                                    LzhFixture::level0(LzhFixture::Method::Stored, "next.txt", "next"),
                                    LzhFixture::level0(LzhFixture::Method::Stored, "..\\climbs.txt", "out") }));
        QVERIFY(rig->drop({ archive }));
        rig->t.fakes.sound->clear();
        rig->t.fakes.dialogs->answerNextInputBox(rig->file(QStringLiteral("out")));
        rig->t.fakes.dialogs->answerNextMessageBox(answer);

        rig->utilities.extractClicked();

        QVERIFY(!boxes().empty());
        const MessageBoxCall &prompt = boxes().front();
        QCOMPARE(prompt.title, QStringLiteral("ファイル解凍操作"));
        QCOMPARE(
            prompt.style,
            unsigned(MessageBoxStyle::YesNoCancel | MessageBoxStyle::IconExclamation | MessageBoxStyle::DefButton2));
        // The source is shown as the archive's path with the entry name joined by a slash. "from
        // the archive" is 16 bytes and "hers" is 4, so swapped sizes would be caught here.
        QCOMPARE(prompt.text,
                 QStringLiteral("指定されたファイル はすでに存在しています｡\n\n From : ") + archive
                     + QStringLiteral("/notes.txt\n 16ﾊﾞｲﾄ 2024/01/01 0:00:00\n TO : ") + hers
                     + QStringLiteral("\n 4ﾊﾞｲﾄ 2020/05/06 7:08:09\n\n 　上書き　　 パスする　　 すべての転送中止"));
        QCOMPARE(rig->read(hers), kept);
        QCOMPARE(rig->read(rig->file(QStringLiteral("out/next.txt"))), next);
        // The first box is the replace prompt, so only a second one can be the closing message.
        QCOMPARE(boxes().size() > 1 ? boxes().back().text : QString(), message);
        QCOMPARE(rig->voices().back(), message.isEmpty() ? QStringLiteral("OK!.WAV") : QStringLiteral("WAKARI.WAV"));
    }

    void cancellingAWaitingDropClosesItsRow()
    {
        QVERIFY(rig->drop({ dropped("a.txt") }));
        // Peeking first widens the window and fills the list, which gives cancelDrop something to
        // undo besides the icons.
        rig->utilities.peekClicked();
        QVERIFY(!rig->host.narrow());

        rig->utilities.cancelDrop();

        QVERIFY(rig->host.narrow());
        QCOMPARE(rig->utilities.fileList().count(), 0);
        for (ActionIcon icon : { ActionIcon::Burn, ActionIcon::Keep, ActionIcon::Peek, ActionIcon::Extract })
            QVERIFY(!rig->host.iconShown(icon));
        QVERIFY(rig->utilities.dropWelcome());
        // With no drop waiting, a widened window is left alone.
        rig->host.setWidthTwips(FileDrop::peekWidth);
        // The widening above has logged itself. With the log emptied, an empty list afterwards
        // proves that cancelDrop did not even ask for the narrow width.
        rig->host.calls.clear();
        rig->utilities.cancelDrop();
        QCOMPARE(rig->host.calls, QStringList());
    }

    void archiverSetUpWaitsAndSetsTheModes()
    {
        // Passing false holds back the start, so the fake archiver can be scripted before the
        // set-up talks to it.
        UtilitiesRig fresh(false);
        // Two busy answers and then a free one make three getRunning calls, and the modes are set
        // only after the third.
        fresh.t.fakes.archiver->setBusyAnswers(2);
        // These starting values differ from the 0, 1 and 80 expected below, so each setting has
        // something to change.
        fresh.t.fakes.archiver->setModes(1, 0, 100);
        fresh.start();
        QCOMPARE(fresh.t.fakes.archiver->calls(),
                 (QStringList { QStringLiteral("getRunning"), QStringLiteral("getRunning"),
                                QStringLiteral("getRunning"), QStringLiteral("setBackGroundMode 0"),
                                QStringLiteral("setCursorMode 1"), QStringLiteral("setCursorInterval 80") }));
    }
};

// The tests use widgets, so the macro has to create a QApplication. The moc file is included after
// it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(FileDropTest)
#include "FileDropTest.moc"
