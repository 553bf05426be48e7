/*
 * Drives a real main window through Qt Test and checks what it shows, says, saves and asks of the
 * rest of the program. The fixture builds a fresh context and a recording set of hooks, and the
 * tests then start a window on them and send mouse and key events to its child widgets. Results
 * are read back from the window's own state, from the hook calls in order, and from the fakes for
 * sound, clock, clipboard, random numbers and files. The window works on the context and the
 * hooks, so both must exist before it is built and outlive it. Settings that affect the start have
 * to be written before the window starts.
 */
#include "app/MainWindow.h"
#include "app/MainWindowHooks.h"
#include "app/PullDownMenu.h"
#include "core/CharacterPicture.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"
#include "tests/support/TestContext.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <cerrno>
#include <functional>

namespace {

// A file that can't be opened and an empty file both give an empty array, so comparing two results
// does not tell those cases apart.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records which hooks the main window called, in order.
struct RecordingHooks : MainWindowHooks {
    // Tests clear this after the start when they want to compare the full list for a later action,
    // because start() already adds its own calls.
    QStringList calls;
    void loadState() override { calls << QStringLiteral("loadState"); }
    // The name is recorded before the callback runs, so a callback that looks at the list finds
    // this call in it. The callback is optional: calling an empty std::function throws, hence the
    // check here and in the other two hooks that have one.
    void windowShown() override
    {
        calls << QStringLiteral("windowShown");
        if (onWindowShown)
            onWindowShown();
    }
    // Runs inside MainWindow::start(), so a test can look at the window and the voices at that
    // very moment instead of after the start has finished.
    std::function<void()> onWindowShown;
    void openNotes() override { calls << QStringLiteral("openNotes"); }
    void showTodayNoticeAtStart() override { calls << QStringLiteral("showTodayNoticeAtStart"); }
    void saveState() override { calls << QStringLiteral("saveState"); }
    void closeOtherWindows() override
    {
        calls << QStringLiteral("closeOtherWindows");
        if (onCloseOtherWindows)
            onCloseOtherWindows();
    }
    // Lets a test do what closing tool windows would do, such as writing settings, in the middle
    // of the window's exit sequence.
    std::function<void()> onCloseOtherWindows;
    void closeForSessionEnd() override { calls << QStringLiteral("closeForSessionEnd"); }
    void showServiceSettingsDialog() override { calls << QStringLiteral("showServiceSettingsDialog"); }
    void openCalculator() override { calls << QStringLiteral("openCalculator"); }
    void fillStorageList() override { calls << QStringLiteral("fillStorageList"); }
    void launchButtonsNeeded() override
    {
        calls << QStringLiteral("launchButtonsNeeded");
        if (onLaunchButtonsNeeded)
            onLaunchButtonsNeeded();
    }
    // Lets a test make the button late, at the moment the window asks for it.
    std::function<void()> onLaunchButtonsNeeded;
};

// Counts the events of one type that reach the object it watches.
struct EventCounter : QObject {
    explicit EventCounter(QEvent::Type type)
        : type(type)
    {
    }
    // Returning false lets the event go on to the watched object, so counting does not change what
    // the window does. Q_OBJECT is not needed, as the struct adds no signals, slots or properties.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for the wanted type and 0 for any other.
        count += event->type() == type;
        return false;
    }
    QEvent::Type type;
    int count = 0;
};

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one, and
// again for each data row. A slot whose name ends in _data fills the table for the slot of the
// same name without the ending, and QFETCH reads the current row by column name.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestContext> t;
    std::unique_ptr<RecordingHooks> hooks;
    // Declared after the context and the hooks, so it would also be destroyed before them if
    // cleanup() had not already reset it.
    std::unique_ptr<MainWindow> window;

    // For tests that are not about the greeting: the voices of the start are dropped, so
    // playedVoices() begins with what the test itself causes. The hook calls are kept and still
    // hold those of the start.
    void startWindow()
    {
        window = std::make_unique<MainWindow>(t->context, *hooks);
        window->start();
        t->fakes.sound->clear();
    }
    void clickPanelButton() { QTest::mouseClick(window->icon(MainIcon::PanelButton), Qt::LeftButton); }
    // Presses inside the picture and then moves to three pixels above its top edge, which the
    // window takes as a drag. With x at 20 the menu opens, and with x at 100 the screen-saver
    // button appears. The left button is never released here, so the drag is still going on when
    // this returns and the caller has to end it if the test needs that.
    void dragAbove(int x)
    {
        CharacterPicture *picture = window->characterPicture();
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(x, 40));
        // Built by hand so that the event says the left button is held: a move carries NoButton as
        // its cause and LeftButton in its state. The position lies outside the picture, yet
        // sendEvent delivers it straight to the picture and returns once it is handled.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, -3), picture->mapToGlobal(QPointF(x, -3)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &move);
    }

private slots:
    void init()
    {
        t = std::make_unique<TestContext>();
        hooks = std::make_unique<RecordingHooks>();
    }
    // The order matters: the window holds on to the context and the hooks, so it goes first, while
    // both are still there for anything its destruction touches.
    void cleanup()
    {
        window.reset();
        hooks.reset();
        t.reset();
    }

    // The rows sit on and next to the bounds. The tested bounds 0, 550, 800, 1650 and 2000 belong
    // to no item, so 550 gives nothing while 551 gives Accessories, and 1999 still gives
    // Management. The highlight tops step by 18 from one item to the next: 2, 20, 38, 56, 74, 92.
    void menuRanges_data()
    {
        QTest::addColumn<int>("yTwips");
        QTest::addColumn<int>("item"); // -1: nothing
        QTest::addColumn<int>("highlight"); // -1: unchanged
        QTest::newRow("top bound") << 0 << -1 << -1;
        // Picks an item but gives no highlight, unlike 450 in the same item: the two functions do
        // not share all their ranges, so they are checked apart.
        QTest::newRow("cancel, upper part") << 100 << int(MenuItem::Cancel) << -1;
        QTest::newRow("cancel, near the items") << 450 << int(MenuItem::Cancel) << 2;
        QTest::newRow("bound 550") << 550 << -1 << -1;
        QTest::newRow("accessories") << 551 << int(MenuItem::Accessories) << 20;
        QTest::newRow("bound 800") << 800 << -1 << -1;
        QTest::newRow("launcher") << 1049 << int(MenuItem::Launcher) << 38;
        QTest::newRow("cd") << 1200 << int(MenuItem::Cd) << 56;
        QTest::newRow("storage") << 1500 << int(MenuItem::Storage) << 74;
        QTest::newRow("bound 1650") << 1650 << -1 << -1;
        QTest::newRow("management") << 1999 << int(MenuItem::Management) << 92;
        QTest::newRow("bottom bound") << 2000 << -1 << -1;
    }
    void menuRanges()
    {
        QFETCH(int, yTwips);
        QFETCH(int, item);
        QFETCH(int, highlight);
        const std::optional<MenuItem> picked = menuItemAt(yTwips);
        // An empty optional becomes -1 so that it can be compared with the table, which holds
        // plain ints.
        QCOMPARE(picked ? int(*picked) : -1, item);
        const std::optional<int> top = highlightTopAt(yTwips);
        QCOMPARE(top ? *top : -1, highlight);
    }

    // Places are saved in twips and expected in pixels, at 15 twips to the pixel: 3000 and 1500
    // become 200 and 100. Read as a signed 16-bit number, 39000 would turn into -26536 instead of
    // giving pixel 2600.
    void startsAtSavedPlaceOrTopLeft_data()
    {
        QTest::addColumn<bool>("topLeft");
        QTest::addColumn<QPoint>("savedTwips");
        QTest::addColumn<QPoint>("expected");
        // Marks a row without a saved place; the test then writes neither key, which is not the
        // same as saving a zero.
        const QPoint none(-1, -1);
        QTest::newRow("top left set") << true << QPoint(3000, 1500) << QPoint(0, 0);
        QTest::newRow("fresh file") << false << none << QPoint(105, 67);
        QTest::newRow("saved place") << false << QPoint(3000, 1500) << QPoint(200, 100);
        // 2600 px on a screen narrower than that: kept on its right edge, not wrapped to the left by a 16-bit read,
        // with its frame (two pixels on each side on this platform) once the frame is known.
        const int screenRight = QGuiApplication::primaryScreen()->availableGeometry().right();
        // QRect::right() is the last column inside the area, so the row below adds 1 to get the
        // edge, then takes off the client width and the frame on both sides. The top frame comes
        // off the saved y as well: 1500 twips is 100, less 2 gives 98.
        constexpr int frame = 2;
        QTest::newRow("saved past 32767 twips")
            << false << QPoint(39000, 1500)
            << QPoint(screenRight + 1 - MainWindow::clientSize.width() - 2 * frame, 100 - frame);
    }
    void startsAtSavedPlaceOrTopLeft()
    {
        QFETCH(bool, topLeft);
        QFETCH(QPoint, savedTwips);
        QFETCH(QPoint, expected);
        // Has to come before startWindow(), since the place is checked right after the start. With
        // 1 here the saved place is ignored and the window goes to the corner.
        t->settings.writeSetting(u"pach", u"TS8", topLeft ? 1 : 0);
        if (savedTwips.x() >= 0) {
            t->settings.writeSetting(u"Sample_FormPos", u"FormLeft", savedTwips.x());
            t->settings.writeSetting(u"Sample_FormPos", u"FormTop", savedTwips.y());
        }
        startWindow();
        QCOMPARE(window->pos(), expected);
        QCOMPARE(window->size(), MainWindow::clientSize);
    }

    // Builds the window itself instead of calling startWindow(), which would clear the very voices
    // this test compares.
    void startUpGreetsInOrder()
    {
        std::vector<int> cells;
        // Connected before the window exists, so that no cell shown during construction or start
        // is missed.
        connect(&t->character, &Character::cellShown, this, [&](int cell) { cells.push_back(cell); });
        window = std::make_unique<MainWindow>(t->context, *hooks);
        // What the first frame does not show is built once it is painted, before her first word.
        bool paintedFirst = false;
        QStringList voicesBefore;
        // Takes its snapshot in the middle of start(); looking after start() returns could not
        // tell whether the painting came before the voice.
        hooks->onWindowShown = [&] {
            paintedFirst = window->findChild<CharacterPicture *>()->painted();
            voicesBefore = t->playedVoices();
        };
        window->start();
        QCOMPARE(t->playedVoices(), (QStringList { QStringLiteral("UFUT.WAV"), QStringLiteral("OHISASI.WAV") }));
        QCOMPARE(cells, (std::vector<int> { 1, 8, 20, 0 }));
        QCOMPARE(hooks->calls,
                 (QStringList { QStringLiteral("loadState"), QStringLiteral("windowShown"), QStringLiteral("openNotes"),
                                QStringLiteral("showTodayNoticeAtStart") }));
        QVERIFY(paintedFirst);
        QVERIFY(voicesBefore.isEmpty());
        QVERIFY(t->animation.idleTimer().isActive());
        QVERIFY(t->fakes.clock->pausedMilliseconds() >= 3000);
    }

    // Six clicks lead from the closed state through the five panels and back to closed. The rows
    // depend on each other: each click goes on from the panel the row before left open.
    void panelButtonCyclesThePanels()
    {
        startWindow();
        const struct {
            PanelState panelIndex;
            QString voice;
            Playback mode;
            int widthTwips;
        } steps[] = {
            { PanelState::Accessories, QStringLiteral("KOREDE.WAV"), Playback::Async, 1815 },
            { PanelState::Launcher, QStringLiteral("KOREDE.WAV"), Playback::Async, 1815 },
            { PanelState::Cd, QStringLiteral("KOREDE.WAV"), Playback::Async, 1815 },
            { PanelState::Storage, QStringLiteral("KOREDE.WAV"), Playback::Sync, 3345 },
            { PanelState::Management, QStringLiteral("KOREDE.WAV"), Playback::Async, 1815 },
            { PanelState::Closed, QStringLiteral("UFUT.WAV"), Playback::Async, 1815 },
        };
        for (const auto &step : steps) {
            // Leaves just this click's voice in the list. The comparison of one voice below also
            // makes sure there is an entry before front() is used.
            t->fakes.sound->clear();
            clickPanelButton();
            QCOMPARE(window->panelIndex(), step.panelIndex);
            QCOMPARE(t->playedVoices(), QStringList { step.voice });
            QCOMPARE(t->fakes.sound->plays().front().mode, step.mode);
            // Allows less than one pixel, 15 twips, of difference. The plain width of 1815 twips
            // is 121 pixels and the storage width of 3345 is 223.
            QVERIFY(qAbs(window->widthTwips() - step.widthTwips) < 15);
            const bool accessories = step.panelIndex == PanelState::Accessories;
            // Comparing two truth values checks both directions: the icon is at its place while
            // its panel is open, and is somewhere else for the other panels.
            QCOMPARE(window->icon(MainIcon::Tarot)->pos() == QPoint(60, 3), accessories);
            QCOMPARE(window->icon(MainIcon::Calculator)->pos() == QPoint(96, 64), accessories);
            QCOMPARE(window->icon(MainIcon::Exit)->pos() == QPoint(32, 96), step.panelIndex == PanelState::Management);
            // isVisibleTo() asks whether the icon would show if the window did, so the answer does
            // not depend on the window being on screen.
            QCOMPARE(window->icon(MainIcon::Tarot)->isVisibleTo(window.get()), accessories);
            QCOMPARE(window->icon(MainIcon::Exit)->isVisibleTo(window.get()),
                     step.panelIndex == PanelState::Management);
            QCOMPARE(window->resourceDisplayOn(), step.panelIndex == PanelState::Management);
        }
        // Only asks that the call was made at some point in the cycle, not when or how often.
        QVERIFY(hooks->calls.contains(QStringLiteral("fillStorageList")));
    }

    // Out of sight is also hidden, so that neither a screen reader nor the Tab key finds it.
    void hiddenElementsLeaveTheClientArea()
    {
        startWindow();
        for (MainIcon icon :
             { MainIcon::Tarot, MainIcon::Pocket1, MainIcon::Burn, MainIcon::Restart, MainIcon::Keep }) {
            const QRect place(window->icon(icon)->pos(), window->icon(icon)->size());
            QVERIFY(!place.intersects(window->rect()));
            QVERIFY(!window->icon(icon)->isVisibleTo(window.get()));
        }
        QVERIFY(!window->findChild<PullDownMenu *>()->isVisibleTo(window.get()));
        // Shows that the check before it can fail: the same question about the same menu has the
        // opposite answer once a drag opens it.
        dragAbove(20);
        QVERIFY(window->findChild<PullDownMenu *>()->isVisibleTo(window.get()));
    }

    void menuItemSetsTheIndexBeforeSwitching()
    {
        startWindow();
        PullDownMenu *menu = window->findChild<PullDownMenu *>();
        // The second round starts with the CD panel already open. Picking the item again must keep
        // that panel open and not toggle it shut.
        for (int round = 0; round < 2; ++round) {
            dragAbove(20);
            QVERIFY(window->menuShown());
            // The table for menuRanges() puts 1200 twips in the CD item; divided by 15 it is pixel
            // 80 of the menu.
            QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(20, 1200 / 15));
            QCOMPARE(window->panelIndex(), PanelState::Cd);
            QVERIFY(window->panelShowing(Panel::Cd));
            QVERIFY(!window->menuShown());
            // The picture never gets the release of the drag in this test, so the click on the
            // menu has to end the drag as well.
            QVERIFY(!window->dragging());
        }
    }

    // Closed, the menu lies out of sight: her new cells ask for no paint there, and it opens showing the latest.
    void theClosedMenuTakesNewCellsWithoutAskingForAPaint()
    {
        startWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Works off the paints still pending from the first showing, which would otherwise be
        // counted below.
        QCoreApplication::processEvents();
        EventCounter updateRequests(QEvent::UpdateRequest);
        // Qt sends the update requests for child widgets to their top-level window, so watching
        // the window also catches a repaint asked for by the menu.
        window->installEventFilter(&updateRequests);
        PullDownMenu *menu = window->findChild<PullDownMenu *>();
        QPixmap cell(MainWindow::clientSize);
        cell.fill(Qt::red);
        menu->setBackground(cell);
        // Update requests are posted, not sent at once; without running the events the count would
        // be 0 whatever the menu had asked for.
        QCoreApplication::processEvents();
        QCOMPARE(updateRequests.count, 0);

        dragAbove(20);
        QVERIFY(window->menuShown());
        // grab() paints the menu afresh, so red here shows that the picture handed over while it
        // was closed was kept.
        QCOMPARE(menu->grab().toImage().pixelColor(120, 128), QColor(Qt::red));
    }

    void draggingToTheRightShowsTheScreenSaverButton()
    {
        startWindow();
        auto *button = new QWidget;
        button->resize(24, 24);
        window->setScreenSaverButton(button);
        // Above the window's top edge is where the button waits while out of sight; the release
        // further down must bring it back there.
        QVERIFY(button->y() < 0);
        dragAbove(100);
        QCOMPARE(button->pos(), QPoint(77, 0));
        QVERIFY(!window->menuShown());
        // Queued before the release so that a random number drawn while it is handled is a known
        // one.
        t->fakes.random->queue({ 0.9 });
        QTest::mouseRelease(window->characterPicture(), Qt::LeftButton, {}, QPoint(100, 40));
        QVERIFY(button->y() < 0);
        QVERIFY(!window->dragging());
        QVERIFY(t->fakes.clock->pausedMilliseconds() >= 5000);
    }

    // The launch buttons are made late: the launcher panel asks for them as it opens, and the drag to the right
    // before the screen-saver button comes into view.
    void launchButtonsAreAskedForBeforeTheyShow()
    {
        startWindow();
        const QString needed = QStringLiteral("launchButtonsNeeded");
        // The first click opens the accessories, which need no launch buttons; the second opens
        // the launcher and must ask exactly once.
        clickPanelButton();
        QVERIFY(!hooks->calls.contains(needed));
        clickPanelButton();
        QCOMPARE(window->panelIndex(), PanelState::Launcher);
        QCOMPARE(hooks->calls.count(needed), 1);

        auto *button = new QWidget;
        button->resize(24, 24);
        // Set after the launcher has opened, so no button has been handed over by then. The button
        // can reach (77, 0) only if the drag calls this hook before it places the button. The
        // parent check keeps a repeated call from handing the same button over twice.
        hooks->onLaunchButtonsNeeded = [&] {
            if (!button->parent())
                window->setScreenSaverButton(button);
        };
        dragAbove(100);
        QCOMPARE(button->pos(), QPoint(77, 0));
    }

    void doubleClickClosesPanelsAndSpeaksOnlyWhenOneWasOpen()
    {
        startWindow();
        QTest::mouseDClick(window->characterPicture(), Qt::LeftButton);
        // With no panel open the double click has nothing to close and must stay silent.
        QCOMPARE(t->playedVoices(), QStringList {});
        clickPanelButton();
        t->fakes.sound->clear();
        QTest::mouseDClick(window->characterPicture(), Qt::LeftButton);
        QCOMPARE(t->playedVoices().last(), QStringLiteral("WAKARI.WAV"));
        QCOMPARE(window->panelIndex(), PanelState::Closed);
        QVERIFY(!window->panelShowing(Panel::Accessories));
    }

    // The voice and the hook named here are the same ones the keyboard test below expects, so a
    // change to one of the two ways in has to be made to both.
    void rightClickOpensTheSettingsDialog()
    {
        startWindow();
        QTest::mouseClick(window->characterPicture(), Qt::RightButton);
        QCOMPARE(t->playedVoices(), QStringList { QStringLiteral("UFUT.WAV") });
        QCOMPARE(hooks->calls.last(), QStringLiteral("showServiceSettingsDialog"));
    }

    void keysOpenTheSettingsDialogAsARightClickDoes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("context-menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void keysOpenTheSettingsDialogAsARightClickDoes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        startWindow();
        // From the panel button, where the focus lands as her window is activated.
        QTest::keyClick(window->icon(MainIcon::PanelButton), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(t->playedVoices(), QStringList { QStringLiteral("UFUT.WAV") });
        QCOMPARE(hooks->calls.last(), QStringLiteral("showServiceSettingsDialog"));
    }

    void theKeyboardReachesThePanelButton()
    {
        startWindow();
        // Tests the single flag, so the wider policies that include Tab focus, such as
        // StrongFocus, pass too.
        QVERIFY(window->icon(MainIcon::PanelButton)->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(window->icon(MainIcon::PanelButton), Qt::Key_Space);
        QCOMPARE(window->panelIndex(), PanelState::Accessories);
    }

    // An empty pocket takes the clipboard's text on a left click, and a filled one puts it back on
    // the next. The two directions differ in voice and in the cell shown, 16 for taking and 17 for
    // handing back.
    void pocketsTakeAndHandBackTheClipboard()
    {
        startWindow();
        clickPanelButton();
        PictureButton *pocket = window->icon(MainIcon::Pocket2);
        t->fakes.clipboard->setText(QStringLiteral("メモ"));
        t->fakes.sound->clear();
        QTest::mouseClick(pocket, Qt::LeftButton);
        QCOMPARE(t->playedVoices(), QStringList { QStringLiteral("HAIT.WAV") });
        QCOMPARE(t->character.currentCell(), 16);

        QTest::mousePress(pocket, Qt::RightButton);
        // Found by type alone, so another QLabel added to the window could be returned instead.
        auto *preview = window->findChild<QLabel *>();
        QCOMPARE(preview->text(), QStringLiteral("メモ"));
        QCOMPARE(preview->y(), 16);
        QTest::mouseRelease(pocket, Qt::RightButton);
        QVERIFY(preview->text().isEmpty());
        // The emptied preview is parked below the client area, where it covers nothing.
        QVERIFY(preview->y() > MainWindow::clientSize.height());

        // Replaces the clipboard's text first, so that finding the earlier text there afterwards
        // proves it came out of the pocket.
        t->fakes.clipboard->setText(QStringLiteral("other"));
        t->fakes.sound->clear();
        QTest::mouseClick(pocket, Qt::LeftButton);
        QCOMPARE(t->fakes.clipboard->text(), QStringLiteral("メモ"));
        QCOMPARE(t->playedVoices(), QStringList { QStringLiteral("KOREDE.WAV") });
        QCOMPARE(t->character.currentCell(), 17);
    }

    void iconsGivePressFeedback()
    {
        startWindow();
        clickPanelButton();
        PictureButton *calculator = window->icon(MainIcon::Calculator);
        QTest::mousePress(calculator, Qt::LeftButton);
        QVERIFY(calculator->isDown());
        QTest::mouseRelease(calculator, Qt::LeftButton);
        QVERIFY(!calculator->isDown());
        // mid(1) skips the voice of the click that opened the panel, as the sounds were not
        // cleared after it.
        QCOMPARE(t->playedVoices().mid(1), (QStringList { QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV") }));
        QCOMPARE(hooks->calls.last(), QStringLiteral("openCalculator"));
    }

    void everyPictureButtonHasANameAndAToolTip()
    {
        startWindow();
        const QList<PictureButton *> buttons = window->findChildren<PictureButton *>();
        // Has to be raised or lowered together with the picture buttons of the window.
        QCOMPARE(buttons.size(), 14);
        QSet<QString> names;
        for (const PictureButton *button : buttons) {
            QVERIFY(!button->toolTip().isEmpty());
            names.insert(button->accessibleName());
        }
        // A single empty name would still pass the check for unique names, so it is ruled out on
        // its own.
        QVERIFY(!names.contains(QString()));
        // A set drops duplicates, so equal sizes mean that no two buttons share a name.
        QCOMPARE(names.size(), buttons.size());
        QCOMPARE(window->icon(MainIcon::Burn)->toolTip(), QStringLiteral("燃やす (削除)"));
        QCOMPARE(window->characterPicture()->accessibleName(), t->context.service.characterName());
    }

    void composerIconWidensAndNarrows()
    {
        startWindow();
        clickPanelButton();
        t->fakes.sound->clear();
        // The same icon works as a switch: the first click widens the window and the second brings
        // back the normal size, with a different voice at the end.
        QTest::mouseClick(window->icon(MainIcon::Composer), Qt::LeftButton);
        QCOMPARE(window->width(), Twips::toPixels(MainWindow::composerWidth));
        QCOMPARE(t->playedVoices(), (QStringList { QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV") }));
        QTest::mouseClick(window->icon(MainIcon::Composer), Qt::LeftButton);
        QCOMPARE(window->size(), MainWindow::clientSize);
        QCOMPARE(t->playedVoices().last(), QStringLiteral("OK!.WAV"));
    }

    void exitSequenceSavesThePlaceAndClosesTheRest()
    {
        t->settings.writeSetting(u"pach", u"TS8", 0);
        startWindow();
        // Both values are multiples of 15, giving pixels 300 and 200, so they survive the way to
        // pixels and back without rounding.
        window->moveToTwips(4500, 3000);
        hooks->calls.clear();
        window->close();
        QCOMPARE(t->settings.readSettingInt(u"Sample_FormPos", u"FormLeft", 0), 4500);
        QCOMPARE(t->settings.readSettingInt(u"Sample_FormPos", u"FormTop", 0), 3000);
        QCOMPARE(hooks->calls, (QStringList { QStringLiteral("saveState"), QStringLiteral("closeOtherWindows") }));
    }

    // The main window and every window it closes write their keys; the file is replaced once, and when that fails
    // the old file stays and the keys wait in memory for the next save.
    void exitSequenceReplacesTheSettingsFileOnce_data()
    {
        // An errno value for the file fake to fail with; 0 stands for a save that works.
        QTest::addColumn<int>("error");
        QTest::newRow("saved") << 0;
        QTest::newRow("disk full") << ENOSPC;
        QTest::newRow("protected file") << EACCES;
    }
    void exitSequenceReplacesTheSettingsFileOnce()
    {
        QFETCH(int, error);
        t->settings.writeSetting(u"pach", u"TS8", 0);
        // Read before the window starts, to be compared after a failed save with what is on disk
        // then.
        const QByteArray before = fileBytes(t->settings.path());
        startWindow();
        window->moveToTwips(4500, 3000);
        // Writes a key while the other windows are being closed. Since one save attempt is allowed
        // and ML=7 must be in the file, that save has to come after closeOtherWindows.
        hooks->onCloseOtherWindows = [this] { t->settings.writeSetting(u"CALC", u"ML", 7); };
        // Forgets saves made up to here, so the list compared below covers closing alone.
        t->fakes.files->clearAttempts();
        if (error != 0)
            t->fakes.files->failSave(u"TAVISUP.INI"_qs, error, FakeFileSaver::Times::Always);
        window->close();

        // The failing rows expect one entry as well: an attempt that fails is listed and must not
        // be repeated during the exit.
        QCOMPARE(t->fakes.files->attempts(), QStringList { t->settings.path() });
        const QByteArray after = fileBytes(t->settings.path());
        if (error == 0) {
            // The line end is part of the search, so a longer number such as 45000 would not
            // match.
            QVERIFY(after.contains("FormLeft=4500\r\n") && after.contains("ML=7\r\n"));
            return;
        }
        QCOMPARE(after, before);
        QVERIFY(t->settings.hasUnsavedChanges());
        // From here the next save can succeed, and it must bring the window's key and the tool
        // window's key together from memory.
        t->fakes.files->stopFailing();
        QVERIFY(t->settings.save().ok());
        QVERIFY(fileBytes(t->settings.path()).contains("FormLeft=4500\r\n"));
        QVERIFY(fileBytes(t->settings.path()).contains("ML=7\r\n"));
    }

    // Takes a different way out than close(): the list must hold closeForSessionEnd and not
    // closeOtherWindows, with the state still saved first.
    void closeAllSavesAndClosesTheToolWindows()
    {
        startWindow();
        hooks->calls.clear();
        window->closeAll();
        QCOMPARE(hooks->calls, (QStringList { QStringLiteral("saveState"), QStringLiteral("closeForSessionEnd") }));
    }
};

// Supplies main(), which creates the application object before running the tests. The moc include
// after it is needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
