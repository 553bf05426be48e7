/*
 * Tests the storage panel from end to end: files kept in FILE_X are listed, burned, or copied to a
 * destination picked in the directory chooser. Each test fills the folder of a new rig, opens the
 * panel, selects rows and clicks, then compares four things: the list, the files on disk, the
 * voices played and the message boxes shown. The destination label is the hub, since a left click
 * copies the selection and a right click opens the chooser. Files are stored before the panel
 * opens, because opening is what fills the list.
 */
#include "utilities/StoragePanel.h"
#include "UtilitiesRig.h"
#include "platform/forms/FittedLabel.h"
#include "utilities/DirectoryChooser.h"
#include "utilities/FileList.h"
#include "platform/forms/ReleaseLabel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using Voices = QStringList;

class StoragePanelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<UtilitiesRig> rig;

    // Takes a bare file name; the result lies in the FILE_X folder of the rig's own program
    // directory.
    QString stored(const QString &name) const { return rig->file(QStringLiteral("FILE_X/") + name); }
    // Each file contains its own name, so a copy can be recognised by its contents: a.txt holds
    // the five bytes "a.txt".
    void store(const QStringList &names)
    {
        for (const QString &name : names)
            rig->write(stored(name), name.toUtf8());
    }
    // The main window opening the storage panel asks for its list.
    void openStoragePanel()
    {
        rig->host.panelShowing = true;
        rig->host.storageShowing = true;
        rig->utilities.fillStorageList();
        // Forgets the voices of opening, so that voices() later holds only what the test itself
        // set off.
        rig->t.fakes.sound->clear();
    }
    FileList &list() { return rig->utilities.fileList(); }
    // Names in the order of the rows, which is the folder's own order. Tests that expect certain
    // names sort a copy first.
    QStringList listed()
    {
        QStringList names;
        for (int row = 0; row < list().count(); ++row)
            names << list().list().item(row)->text();
        return names;
    }
    // Replaces the selection. A name that is not in the list is passed over without an error.
    void select(const QStringList &names)
    {
        list().list().clearSelection();
        for (int row = 0; row < list().count(); ++row) {
            if (names.contains(list().list().item(row)->text()))
                list().list().item(row)->setSelected(true);
        }
    }
    ReleaseLabel &destinationLabel() { return *rig->utilities.storage().destinationLabel(); }
    // Goes through the settings and loadState(), the way a saved destination arrives. It can be
    // called again in mid-test to switch to another folder.
    void setDestination(const QString &destination)
    {
        rig->t.settings.writeSetting(u"FILE_CP", u"FILE_1", destination);
        rig->utilities.loadState();
    }
    const std::vector<MessageBoxCall> &boxes() const { return rig->t.fakes.dialogs->messageBoxes(); }

    // Runs the directory chooser opened by a right click on the destination label, handled by `act`.
    void withChooser(const std::function<void(DirectoryChooser &)> &act)
    {
        bool seen = false;
        // Queued before the click, because the chooser is modal and the click returns only once it
        // is closed. The timer fires inside the chooser's event loop, so `act` has to close the
        // chooser or the test never gets past the click.
        QTimer::singleShot(0, this, [&] {
            auto *chooser = qobject_cast<DirectoryChooser *>(QApplication::activeModalWidget());
            // A failure here leaves only the lambda. `seen` then stays false, and the check after
            // the click ends the helper too.
            QVERIFY(chooser);
            seen = true;
            act(*chooser);
        });
        QTest::mouseClick(&destinationLabel(), Qt::RightButton);
        QVERIFY(seen);
    }

private slots:
    void init()
    {
        // Built without an argument here, and the tests of this class never call start()
        // themselves.
        rig = std::make_unique<UtilitiesRig>();
        // Makes the storage folder up front, so a test that stores nothing still finds it.
        QDir().mkpath(rig->file(QStringLiteral("FILE_X")));
    }
    void cleanup() { rig.reset(); }

    void listingShowsTheStoredFiles()
    {
        store({ QStringLiteral("b.txt"), QStringLiteral("写真.jpg"), QStringLiteral("a.txt"),
                QStringLiteral(".hidden_notes.txt") });
        // A subfolder is not a stored file and must be missing from the list.
        QDir().mkpath(stored(QStringLiteral("folder")));
        // A copy still being written is no file she keeps.
        store({ QStringLiteral(".tavisu-4242-1234567-ab12cd") });
        openStoragePanel();
        QCOMPARE(list().header().text(), QStringLiteral(" 保管 ﾌｧｲﾙ"));
        // Sorted only for the comparison; the panel promises no alphabetical order.
        QStringList names = listed();
        names.sort();
        QCOMPARE(names,
                 (QStringList { QStringLiteral(".hidden_notes.txt"), QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                QStringLiteral("写真.jpg") }));
        // With no destination set, the label shows the hint to choose one with a right click.
        QCOMPARE(FittedLabel::text(&destinationLabel()), QStringLiteral("ｺﾋﾟｰ 先をﾏｳｽ 右ｸﾘｯｸで設定してね"));
        // Laid out whole and broken at its blanks, not left to word wrapping that cuts "右ｸﾘｯｸ".
        QVERIFY(!destinationLabel().wordWrap());
        // Turning each line break back into a blank has to give the full text again, which proves
        // that no word was cut and nothing was dropped.
        QCOMPARE(destinationLabel().text().split(u'\n').join(u' '), FittedLabel::text(&destinationLabel()));
    }

    // The label is laid out when the panel first opens, with the destination read at start.
    void destinationReadAtStartShowsAtTheFirstOpening()
    {
        const QString destination = rig->file(QStringLiteral("保存先 フォルダ/"));
        setDestination(destination);
        openStoragePanel();
        QCOMPARE(FittedLabel::text(&destinationLabel()), destination);
        // A path may also be broken where it has no blank, so breaks and blanks are removed from
        // both sides and only the remaining characters are compared.
        QCOMPARE(destinationLabel().text().split(u'\n').join(QString()).remove(u' '),
                 QString(destination).remove(u' '));
    }

    // An empty message means that no box may appear. The read-only file is one of three selected,
    // so the row shows both that burning stops there and that later files survive.
    void burningSelectedStoredFiles_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("readOnly");
        QTest::addColumn<QString>("message");
        const QString a = QStringLiteral("a.txt");
        const QString b = QStringLiteral("b.txt");
        const QString c = QStringLiteral("c.txt");
        QTest::newRow("two of three") << QStringList { a, c } << QStringList() << QString();
        QTest::newRow("all of them") << QStringList { a, b, c } << QStringList() << QString();
        QTest::newRow("a read-only one stops") << QStringList { a, b, c } << QStringList { b }
                                               << QStringLiteral("読み出し専用ファイルです、 消去出来ません。");
    }
    void burningSelectedStoredFiles()
    {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, readOnly);
        QFETCH(QString, message);
        store({ QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt") });
        for (const QString &name : readOnly)
            ::chmod(QFile::encodeName(stored(name)).constData(), 0444);
        openStoragePanel();
        // Read from the open panel instead of assumed, since the expected result depends on which
        // files come before the read-only one.
        const QStringList order = listed();
        select(selected);
        // Only the row with the read-only file uses this answer; the others must finish without a
        // box.
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);

        rig->utilities.burnClicked();

        // One voice for the whole run, however many files are burned, and the same one when a
        // read-only file ends it.
        QCOMPARE(rig->voices(), Voices { QStringLiteral("OK!.WAV") });
        QCOMPARE(boxes().empty() ? QString() : boxes().front().text, message);
        // Burning goes down the list, in the folder's own order, and stops at a read-only file.
        QStringList left = order;
        // Works out what should remain. With the order a, b, c and b read-only, a is burned and b
        // and c stay; were b listed first, all three would stay.
        for (const QString &name : order) {
            if (readOnly.contains(name))
                break;
            if (selected.contains(name))
                left.removeOne(name);
        }
        QCOMPARE(listed(), left);
        // The disk has to agree with the list for each file, so a row that vanished without its
        // file, or the reverse, fails.
        for (const QString &name : order)
            QCOMPARE(QFile::exists(stored(name)), left.contains(name));
        const bool closed = left.isEmpty();
        // An emptied folder closes the panel: the window narrow again, the composer shift undone.
        const QStringList closing { QStringLiteral("restoreNarrowWidth"), QStringLiteral("restoreComposerShift"),
                                    QStringLiteral("hideStoragePanel") };
        // Works both ways: the three calls must come last and in this order when nothing is left,
        // and must not when files remain.
        QCOMPARE(rig->host.calls.mid(rig->host.calls.size() - 3) == closing, closed);
        QCOMPARE(rig->host.storageShowing, !closed);
    }

    // Declining keeps the older contents and replaces both copying voices with the single OK!.WAV.
    void copyingToTheDestination_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<DialogResult>("answer");
        QTest::addColumn<QByteArray>("copied");
        QTest::addColumn<QStringList>("voices");
        QTest::newRow("new file") << false << DialogResult::Ok << QByteArray("a.txt")
                                  << QStringList { QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV") };
        QTest::newRow("replace it") << true << DialogResult::Yes << QByteArray("a.txt")
                                    << QStringList { QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV") };
        QTest::newRow("pass it") << true << DialogResult::No << QByteArray("older")
                                 << QStringList { QStringLiteral("OK!.WAV") };
    }
    void copyingToTheDestination()
    {
        QFETCH(bool, exists);
        QFETCH(DialogResult, answer);
        QFETCH(QByteArray, copied);
        QFETCH(QStringList, voices);
        const QString destination = rig->file(QStringLiteral("外/"));
        QDir().mkpath(destination);
        // "older" is as long as "a.txt", five bytes, so only the contents tell whether the file
        // was replaced.
        if (exists)
            rig->write(destination + QStringLiteral("a.txt"), "older");
        store({ QStringLiteral("a.txt") });
        setDestination(destination);
        openStoragePanel();
        select({ QStringLiteral("a.txt") });
        // Scripted for each row, though a new file asks nothing. The count of boxes below makes
        // sure of that.
        rig->t.fakes.dialogs->answerNextMessageBox(answer);

        QTest::mouseClick(&destinationLabel(), Qt::LeftButton);

        QCOMPARE(rig->read(destination + QStringLiteral("a.txt")), copied);
        QCOMPARE(rig->voices(), voices);
        QCOMPARE(FittedLabel::text(&destinationLabel()), destination);
        QCOMPARE(int(boxes().size()), exists ? 1 : 0);
        if (exists) {
            QCOMPARE(boxes()[0].title, QStringLiteral("ファイルコピー操作"));
            // DefButton2 makes No the default, so pressing Return without thinking passes the file
            // and overwrites nothing.
            QCOMPARE(boxes()[0].style,
                     unsigned(MessageBoxStyle::YesNo | MessageBoxStyle::IconExclamation | MessageBoxStyle::DefButton2));
            QVERIFY(boxes()[0].text.endsWith(QStringLiteral("\n\n 　 上書き 　　 パスする")));
            // Both files have five bytes, so the size is matched together with the TO line before
            // it, which ties it to the file already at the destination.
            QVERIFY(
                boxes()[0].text.contains(QStringLiteral(" TO : ") + destination + QStringLiteral("a.txt\n 5ﾊﾞｲﾄ ")));
        }
        // This is a copy, not a move: the stored file stays whatever the answer was.
        QVERIFY(QFile::exists(stored(QStringLiteral("a.txt"))));
    }

    // A destination on a full file system: the copy says so in words and leaves no partial file there.
    void copyingToAFullDiskSaysSo()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QString destination = rig->file(QStringLiteral("full/"));
        QVERIFY(QDir().mkpath(destination));
        // 64k is 65536 bytes and the file has 200000, so the copy starts and then runs out of
        // space part of the way.
        QCOMPARE(::mount("tmpfs", QFile::encodeName(destination).constData(), "tmpfs", 0, "size=64k"), 0);
        // Set up only after the mount has succeeded, and run on every way out, including a failed
        // check. MNT_DETACH lets go of the mount even while something still uses it, so the rig's
        // directory can be cleared afterwards.
        const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(destination).constData(), MNT_DETACH); });
        rig->write(stored(QStringLiteral("big.bin")), QByteArray(200000, 'b'));
        setDestination(destination);
        openStoragePanel();
        select({ QStringLiteral("big.bin") });

        QTest::mouseClick(&destinationLabel(), Qt::LeftButton);

        QCOMPARE(int(boxes().size()), 1);
        QCOMPARE(boxes()[0].text, QStringLiteral("ディスクの空きがありません。"));
        QCOMPARE(boxes()[0].title, QStringLiteral("注意"));
        // Hidden entries count as well, so a partial file under a temporary name would be found.
        QVERIFY(QDir(destination).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }

    void copyingShowsEachResultForASecondAndReportsAWriteProtectedDestination()
    {
        store({ QStringLiteral("a.txt"), QStringLiteral("b.txt") });
        // sysfs takes no new files, not even from root, so the copy fails whichever user runs the
        // test.
        setDestination(QStringLiteral("/sys/"));
        openStoragePanel();
        select({ QStringLiteral("a.txt"), QStringLiteral("b.txt") });
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);

        QTest::mouseClick(&destinationLabel(), Qt::LeftButton);

        // Two boxes for the whole run and not two per file: first the cause, taken from the error
        // table, then the general notice that writing was impossible.
        QCOMPARE(int(boxes().size()), 2);
        QCOMPARE(boxes()[0].text, QStringLiteral("ディスクが書き込み禁止です。"));
        QCOMPARE(boxes()[0].title, QStringLiteral("注意"));
        QCOMPARE(boxes()[1].text, QStringLiteral("書き込むことが出来ません。"));
        QCOMPARE(boxes()[1].title, QStringLiteral("注意でーす。"));
        QCOMPARE(boxes()[1].style, unsigned(MessageBoxStyle::IconExclamation));

        const QString destination = rig->file(QStringLiteral("out/"));
        QDir().mkpath(destination);
        setDestination(destination);
        // The pauses are measured as a difference, since the failed attempt may have moved the
        // fake clock already. Two files at one second each make 2000 ms, and no real time is
        // spent.
        const qint64 before = rig->t.fakes.clock->pausedMilliseconds();
        // No new select(): the selection has to survive the failed attempt, or nothing would be
        // copied here.
        QTest::mouseClick(&destinationLabel(), Qt::LeftButton);
        QCOMPARE(rig->t.fakes.clock->pausedMilliseconds() - before, 2000);
        QCOMPARE(rig->read(destination + QStringLiteral("b.txt")), QByteArray("b.txt"));
    }

    void noDestinationCopiesNothing()
    {
        store({ QStringLiteral("a.txt") });
        openStoragePanel();
        select({ QStringLiteral("a.txt") });
        // A file is selected, so the missing destination is the only reason for nothing to happen,
        // not even a voice or a box.
        QTest::mouseClick(&destinationLabel(), Qt::LeftButton);
        QVERIFY(rig->voices().isEmpty());
        QVERIFY(boxes().empty());
    }

    // A path gets a slash at its end when it is taken over, except the root, which already is one.
    // The typed folders are not created here, so the chooser has to accept a path without finding
    // the folder.
    void choosingTheDestination_data()
    {
        QTest::addColumn<QString>("action"); // "cancel", "root", "type <path>", "clear"
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("label");
        QTest::newRow("cancel keeps the old one")
            << QStringLiteral("cancel") << QStringLiteral("/old/") << QStringLiteral("/old/");
        QTest::newRow("the root") << QStringLiteral("root") << QStringLiteral("/") << QStringLiteral("/");
        QTest::newRow("a folder") << QStringLiteral("type /tmp/保存") << QStringLiteral("/tmp/保存/")
                                  << QStringLiteral("/tmp/保存/");
        // WAVE DASH, MINUS SIGN, DOUBLE VERTICAL LINE and EM DASH: the saved path names the same folder.
        QTest::newRow("a folder named with dashes")
            << QStringLiteral("type /tmp/\u301C\u2212\u2016\u2014") << QStringLiteral("/tmp/\u301C\u2212\u2016\u2014/")
            << QStringLiteral("/tmp/\u301C\u2212\u2016\u2014/");
        QTest::newRow("empty clears it") << QStringLiteral("clear") << QString()
                                         << QStringLiteral("ｺﾋﾟｰ 先をﾏｳｽ 右ｸﾘｯｸで設定してね");
    }
    void choosingTheDestination()
    {
        QFETCH(QString, action);
        QFETCH(QString, destination);
        QFETCH(QString, label);
        // An old destination is in place, so that cancelling, which keeps it, differs from
        // clearing, which removes it.
        setDestination(QStringLiteral("/old/"));
        openStoragePanel();

        withChooser([&](DirectoryChooser &chooser) {
            QCOMPARE(chooser.windowTitle(), QStringLiteral("移動ﾃﾞｨﾚｸﾄﾘｰ設定"));
            QCOMPARE(chooser.size(), DirectoryChooser::windowSize);
            // The box starts empty although a destination is set. Pressing OK on an empty box
            // therefore clears the destination.
            QCOMPARE(chooser.textBox().text(), QString());
            // Looks a button up by its caption and gives nullptr when none has that text.
            const auto button = [&chooser](const QString &text) {
                for (QPushButton *b : chooser.findChildren<QPushButton *>()) {
                    if (b->text() == text)
                        return b;
                }
                return static_cast<QPushButton *>(nullptr);
            };
            if (action == u"cancel") {
                QTest::mouseClick(button(QStringLiteral("ｷｬﾝｾﾙ")), Qt::LeftButton);
                return;
            }
            if (action == u"root") {
                chooser.driveList().setCurrentIndex(0);
                // Setting the index from code does not emit activated(), which Qt reserves for a
                // choice by the user, so the signal is sent by hand.
                emit chooser.driveList().activated(0);
                QListWidget &folders = chooser.directoryList();
                QTest::mouseClick(folders.viewport(), Qt::LeftButton, {},
                                  folders.visualItemRect(folders.item(0)).center());
                QCOMPARE(chooser.textBox().text(), QStringLiteral("/"));
            } else if (action.startsWith(u"type ")) {
                // Skips the five characters of "type ", leaving the path alone: "type /tmp/保存"
                // puts "/tmp/保存" in the box.
                chooser.textBox().setText(action.mid(5));
            } else {
                chooser.textBox().clear();
            }
            QTest::mouseClick(button(QStringLiteral("OK")), Qt::LeftButton);
        });

        QCOMPARE(rig->utilities.storage().copyDestination(), destination);
        QCOMPARE(FittedLabel::text(&destinationLabel()), label);
        rig->utilities.saveState();
        // The fallback "?" separates an entry saved as empty from one never written, which matters
        // in the row that clears the destination.
        QCOMPARE(rig->t.settings.readSettingString(u"FILE_CP", u"FILE_1", QStringLiteral("?"), 4096), destination);
    }

    void theChooserWalksFoldersAndDrives()
    {
        openStoragePanel();
        withChooser([&](DirectoryChooser &chooser) {
            QListWidget &folders = chooser.directoryList();
            // Finds a row by the full path kept in its UserRole data, not by its caption. It reads
            // the list anew at each call, so it stays right after the list has changed; -1 means
            // no such row.
            const auto rowOf = [&folders](const QString &path) {
                for (int row = 0; row < folders.count(); ++row) {
                    if (folders.item(row)->data(Qt::UserRole).toString() == path)
                        return row;
                }
                return -1;
            };
            QCOMPARE(chooser.driveList().itemText(0), QStringLiteral("/"));
            chooser.driveList().setCurrentIndex(0);
            emit chooser.driveList().activated(0);
            QCOMPARE(folders.item(0)->data(Qt::UserRole).toString(), QStringLiteral("/"));
            const int tmp = rowOf(QStringLiteral("/tmp"));
            // Rules out -1 and row 0 together: the folder has to be listed, and below the root's
            // own row.
            QVERIFY(tmp > 0);
            emit folders.itemActivated(folders.item(tmp));
            QCOMPARE(chooser.textBox().text(), QStringLiteral("/tmp"));
            // Entering a folder keeps the way back to the root above it: "/" in row 0, then "/tmp"
            // in row 1.
            QCOMPARE(rowOf(QStringLiteral("/")), 0);
            QCOMPARE(rowOf(QStringLiteral("/tmp")), 1);
            // Closes the chooser without choosing, which lets the click in withChooser return.
            chooser.reject();
        });
        // Walking through the folders must not raise a dialog the test gave no answer for.
        QVERIFY(rig->t.fakes.dialogs->unscriptedCalls() == 0);
    }
};

QTEST_MAIN(StoragePanelTest)
#include "StoragePanelTest.moc"
