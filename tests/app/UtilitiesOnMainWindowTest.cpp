/*
 * Drives the desktop utilities through the real main window, with clicks on its icons and drag
 * events on the character picture. Each test gets a fresh rig, whose hooks pass the window's calls
 * on to the utilities. The panel button steps through accessories, launcher, CD, storage and
 * management, then back to the plain state, and many tests reach their panel by counting those
 * clicks. Questions to the user go to fake dialogs, so an answer has to be queued before the click
 * that opens the box.
 */
#include "UtilitiesOnMainWindowRig.h"
#include "platform/forms/Twips.h"
#include "utilities/CdControl.h"
#include "utilities/CdPanel.h"
#include "utilities/FileDrop.h"
#include "utilities/FileList.h"
#include "platform/forms/ReleaseLabel.h"
#include "utilities/ResourceDisplay.h"
#include "utilities/StoragePanel.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// The desktop utilities wired into the real main window: their controls on its panels, its icons and the drop on
// her reaching them, and its panel state answering their questions.
class UtilitiesOnMainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<UtilitiesOnMainWindowRig> rig;

    // Makes a real file in the rig's desk folder and returns its path, ready to be handed to a
    // drop.
    QString dropped(const char *name)
    {
        const QString path = rig->file(QStringLiteral("desk/") + QString::fromUtf8(name));
        rig->write(path, "contents");
        return path;
    }
    // The message boxes asked so far in this test, oldest first.
    const std::vector<MessageBoxCall> &boxes() const { return rig->t.fakes.dialogs->messageBoxes(); }

private slots:
    void init() { rig = std::make_unique<UtilitiesOnMainWindowRig>(); }
    void cleanup() { rig.reset(); }

    void theControlsSitOnTheirPanels()
    {
        CdControl &control = *rig->utilities.cd().control();
        // Starting from the launcher, the next switches open CD, storage and management in that
        // order.
        rig->window.setPanelIndex(PanelState::Launcher);
        rig->window.panelSwitch();
        QCOMPARE(control.pos(), CdPanel::controlPlace);
        QCOMPARE(rig->utilities.cd().toggle()->pos(), CdPanel::togglePlace);
        rig->window.panelSwitch();
        // A control put away with its panel is parked below the window's lower edge, so its
        // position tells whether it is on show.
        QVERIFY(control.y() > rig->window.height());
        QCOMPARE(rig->utilities.storage().destinationLabel()->pos(), StoragePanel::labelPlace);
        rig->window.panelSwitch();
        QCOMPARE(rig->utilities.exitTimeLabel()->pos(), DesktopUtilities::exitTimeLabelPlace);
        QCOMPARE(rig->utilities.markerLabel()->pos(), DesktopUtilities::markerLabelPlace);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rig->utilities.resourceLabel(i)->pos(), ResourceDisplay::labelPlace(i));
    }

    void dropIsTakenOnlyInThePlainState_data()
    {
        QTest::addColumn<int>("panelsOpened"); // panel switches before the drop
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("taken");
        QTest::newRow("plain") << 0 << false << true;
        QTest::newRow("accessories open") << 1 << false << false;
        QTest::newRow("launcher open") << 2 << false << false;
        QTest::newRow("cd open") << 3 << false << false;
        QTest::newRow("storage open") << 4 << false << false;
        QTest::newRow("management open") << 5 << false << false;
        // Five panels and one more click: the sixth brings the window back to the plain state,
        // where a drop is welcome again.
        QTest::newRow("all closed again") << 6 << false << true;
        // No panel is open here; the width alone has to refuse the drop.
        QTest::newRow("composer widened") << 0 << true << false;
    }
    void dropIsTakenOnlyInThePlainState()
    {
        QFETCH(int, panelsOpened);
        QFETCH(bool, wide);
        QFETCH(bool, taken);
        for (int i = 0; i < panelsOpened; ++i)
            rig->click(MainIcon::PanelButton);
        if (wide)
            rig->window.setWidthTwips(MainWindow::composerWidth);
        const PanelState indexBefore = rig->window.panelIndex();

        // The rig's drop also delivers the queued reaction, so the panel state and icons below can
        // be checked at once.
        QCOMPARE(rig->drop({ dropped("a.txt") }), taken);

        // A taken drop moves the window to its own pending state; a refused one must leave the
        // open panel as it was.
        QCOMPARE(rig->window.panelIndex(), taken ? PanelState::DropPending : indexBefore);
        // The burn icon belongs to the storage panel too: keep and peek show the action row alone.
        for (MainIcon icon : { MainIcon::Keep, MainIcon::Peek })
            QCOMPARE(rig->iconShown(icon), taken);
        if (taken)
            QCOMPARE(rig->window.icon(MainIcon::Keep)->pos(), QPoint(32, 96));
    }

    void dropIsReleasedBeforeSheReacts()
    {
        // The drag source learns that the drop is done when the drop event returns; she speaks and waits after it.
        const UtilitiesOnMainWindowRig::Delivery delivery = rig->deliverDrop({ dropped("memo.txt") });
        QVERIFY(delivery.entered);
        QVERIFY(delivery.dropped);
        // deliverDrop leaves her reaction in the event queue, unlike drop, so at this point
        // nothing may have been said or shown.
        QVERIFY(rig->voices().isEmpty());
        QVERIFY(!rig->iconShown(MainIcon::Keep));
        // Waiting here runs the event loop, which delivers the queued reaction.
        QTRY_VERIFY(rig->iconShown(MainIcon::Keep));
        QCOMPARE(rig->voices(), (QStringList { QStringLiteral("HAIT.WAV"), QStringLiteral("DOKONI.WAV") }));
    }

    void theActionIconsReachTheDrop()
    {
        QVERIFY(rig->drop({ dropped("a.txt") }));
        rig->click(MainIcon::Peek);
        QCOMPARE(rig->window.width(), Twips::toPixels(FileDrop::peekWidth));
        QCOMPARE(rig->utilities.fileList().count(), 1);
        // Peek is a toggle: the first click widens the window to show the list, the second brings
        // it back to its normal size.
        rig->click(MainIcon::Peek);
        QCOMPARE(rig->window.size(), MainWindow::clientSize);
        // Cancel leaves the drop waiting, which is why the keep icon can still ask its own
        // question afterwards.
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Cancel);
        rig->click(MainIcon::Burn);
        QCOMPARE(boxes().back().text, QStringLiteral("すべて燃やしてもいいですか？"));
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Cancel);
        rig->click(MainIcon::Keep);
        QCOMPARE(boxes().back().text, QStringLiteral("預かってもいいですか？"));
    }

    void switchingPanelsCancelsAWaitingDrop()
    {
        QVERIFY(rig->drop({ dropped("a.txt") }));
        rig->click(MainIcon::Peek);
        QVERIFY(rig->window.width() > MainWindow::clientSize.width());

        // The drop is still pending and peeked at, so this one click has to drop the list, narrow
        // the window and park the action icons as well as open the first panel.
        rig->click(MainIcon::PanelButton);

        QVERIFY(rig->window.panelShowing(Panel::Accessories));
        QCOMPARE(rig->window.size(), MainWindow::clientSize);
        QCOMPARE(rig->utilities.fileList().count(), 0);
        for (MainIcon icon : { MainIcon::Burn, MainIcon::Keep, MainIcon::Peek, MainIcon::Extract })
            QVERIFY(rig->window.icon(icon)->y() > rig->window.height());
        QVERIFY(rig->iconShown(MainIcon::Pocket1));
        // With no drop waiting, the panel button leaves a widened window alone.
        rig->click(MainIcon::Composer);
        const QSize composerOpen = rig->window.size();
        rig->utilities.cancelDrop();
        QCOMPARE(rig->window.size(), composerOpen);
    }

    void theStoragePanelListsItsFolderAndClosesWhenBurntEmpty()
    {
        // Written before the panel opens, so that the file is there when the panel lists its
        // folder.
        rig->write(rig->file(QStringLiteral("FILE_X/a.txt")), "a");
        // Four clicks pass accessories, launcher and CD and stop at storage.
        for (int i = 0; i < 4; ++i)
            rig->click(MainIcon::PanelButton);
        QVERIFY(rig->window.panelShowing(Panel::Storage));
        QCOMPARE(rig->window.width(), Twips::toPixels(MainWindow::storageWidth));
        FileList &list = rig->utilities.fileList();
        QCOMPARE(list.count(), 1);
        QVERIFY(rig->iconShown(MainIcon::Burn));
        // The folder's single file is selected and the question answered with Ok, so burning it
        // leaves the folder empty and the panel has to close.
        list.list().item(0)->setSelected(true);
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::Ok);

        rig->click(MainIcon::Burn);

        QVERIFY(!QFile::exists(rig->file(QStringLiteral("FILE_X/a.txt"))));
        QCOMPARE(rig->window.size(), MainWindow::clientSize);
        QVERIFY(!rig->window.panelShowing(Panel::Storage));
        QVERIFY(!rig->iconShown(MainIcon::Burn));
    }

    void theExitAndRestartIconsReachTheTimedExit_data()
    {
        QTest::addColumn<MainIcon>("icon");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("exit") << MainIcon::Exit << Qt::LeftButton << QStringLiteral("Windows の終了確認");
        QTest::newRow("restart") << MainIcon::Restart << Qt::LeftButton << QStringLiteral("Windows リスタート の確認");
        // The right button on restart asks the same question as the left; on exit it asks for a
        // time instead, which has its own test below.
        QTest::newRow("restart by the right button")
            << MainIcon::Restart << Qt::RightButton << QStringLiteral("Windows リスタート の確認");
    }
    void theExitAndRestartIconsReachTheTimedExit()
    {
        QFETCH(MainIcon, icon);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, title);
        rig->t.fakes.dialogs->answerNextMessageBox(DialogResult::No);
        rig->click(icon, button);
        // Exactly one box: after No, nothing further is asked.
        QCOMPARE(int(boxes().size()), 1);
        QCOMPARE(boxes()[0].title, title);
    }

    void theExitIconsRightButtonAsksForTheTime()
    {
        // The time typed into the input box has to turn up unchanged in the exit time label.
        rig->t.fakes.dialogs->answerNextInputBox(QStringLiteral("22:30"));
        rig->click(MainIcon::Exit, Qt::RightButton);
        QCOMPARE(rig->t.fakes.dialogs->inputBoxes().back().title, QStringLiteral("Windows の終了時間"));
        QCOMPARE(rig->utilities.exitTimeLabel()->text(), QStringLiteral("22:30"));
    }
};

// The class with Q_OBJECT lives in this source file, so its moc output is included after it;
// without that the test would not link.
QTEST_MAIN(UtilitiesOnMainWindowTest)
#include "UtilitiesOnMainWindowTest.moc"
