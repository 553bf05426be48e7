// The launcher panel with the real launch library in a fresh program directory.
#include "launcher/LauncherPanel.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TestContext.h"

#include "platform/forms/CustomControl.h"
#include "platform/profile/Profile.h"
#include "platform/win/WinHost.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Records how many sounds had been played when each program was started.
class CountingShell final : public Shell {
public:
    // The sound fake is only referred to, so it has to outlive this shell.
    explicit CountingShell(const FakeSoundOut &sound)
        : m_sound(sound)
    {
    }
    bool run(const QString &commandLine) override
    {
        // The number beside the command line tells the order: a start after two voices is stored
        // with 2, a start before them with 0.
        started.emplace_back(commandLine, m_sound.plays().size());
        return true;
    }
    bool open(const QString &) override { return true; }

    std::vector<std::pair<QString, size_t>> started;

private:
    const FakeSoundOut &m_sound;
};

// Records how many questions had been asked when each program was started.
class QuestionCountingShell final : public Shell {
public:
    explicit QuestionCountingShell(const FakeDialogs &dialogs)
        : m_dialogs(dialogs)
    {
    }
    bool run(const QString &) override
    {
        // Only the count is kept. A program started before the first question adds 0.
        questionsAtStart.push_back(m_dialogs.messageBoxes().size());
        return true;
    }
    bool open(const QString &) override { return true; }

    std::vector<size_t> questionsAtStart;

private:
    const FakeDialogs &m_dialogs;
};

// A program directory holding the launch library, a config folder of its own and a main window to sit on.
struct Launcher {
    // The config folder is declared before the variable that names it, and the main window last,
    // so the window is the first to go. A panel made by start() sits on that window and refers to
    // the test context, so tests let it go before the Launcher.
    Launcher()
        : configHome("XDG_CONFIG_HOME", config.path())
    {
        // The panel gets the built library through a link in this test's own program directory, so
        // a test can take the library away by removing the link.
        QFile::link(QStringLiteral(LAUNCH_LIBRARY), test.directory.filePath(QStringLiteral("liblaunch.so")));
        // Just large enough for the opened panel: five slots 24 pixels apart and 25 wide end at 4
        // * 24 + 25 = 121, and a row at 104 that is 25 high ends at 129.
        mainWindow.resize(121, 129);
        mainWindow.show();
        QApplication::setActiveWindow(&mainWindow);
        if (!QTest::qWaitForWindowActive(&mainWindow))
            qWarning("the main window did not become active");
    }

    // Stands for one run of the program: the slots are read from the settings file here, so
    // writeSettings() has to come before it. Calling it again on the same Launcher acts as a
    // restart, since the directory and its file stay.
    std::unique_ptr<LauncherPanel> start()
    {
        auto panel = std::make_unique<LauncherPanel>(test.context, &mainWindow);
        panel->loadLauncherSlots();
        return panel;
    }

    void writeSettings(const QByteArray &text)
    {
        QFile file(test.directory.filePath(QStringLiteral("TAVISUP.INI")));
        file.open(QIODevice::WriteOnly);
        // The bytes go out as given, line ends included, and replace what the file held. Closing
        // happens when the file object goes.
        file.write(text);
    }

    QString program(const QString &name)
    {
        const QString path = config.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n");
        // The owner's execute bit marks the file as a program even when its name has no extension.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    QTemporaryDir config;
    ScopedEnv configHome;
    TestContext test;
    QWidget mainWindow;
};

// True means only that the drag was accepted; whether the slot took the file shows in its Path.
// The events are run at the end because the button takes the files once the drop is over.
bool drop(QWidget *widget, const QString &file)
{
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(file) });
    QDragEnterEvent enter(widget->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(widget->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &dropped);
    QCoreApplication::processEvents();
    return true;
}

QString path(const LauncherPanel &panel, int n)
{
    // Slots are counted from 1, and the slot must have its button, as the pointer is used
    // unchecked.
    return panel.slot(n)->propertyValue(u"Path").toString();
}

QString caption(const LauncherPanel &panel, int n)
{
    return panel.slot(n)->propertyValue(u"Caption").toString();
}

// The caption of a slot without a path. It is also what gets saved as the name of such a slot.
const QString freeSlot = QStringLiteral("未登録");

QByteArray settingsBytes(const Launcher &launcher)
{
    QFile file(launcher.test.directory.filePath(QStringLiteral("TAVISUP.INI")));
    // A file that cannot be opened gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class LauncherPanelTest : public QObject {
    Q_OBJECT

private slots:
    void storedNamesBecomeCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("program name loses .EXE")
            << QStringLiteral("CALC.EXE") << QStringLiteral("/x/calc") << QStringLiteral("CALC");
        QTest::newRow("lower-case extension stays")
            << QStringLiteral("CALC.exe") << QStringLiteral("/x/calc") << QStringLiteral("CALC.exe");
        QTest::newRow("just EXE") << QStringLiteral("EXE") << QStringLiteral("/x/calc") << QStringLiteral("EXE");
        // The extension is cut off as the last four characters, so a name that is nothing else
        // leaves an empty caption, while the three characters of the row above are too short to
        // lose any.
        QTest::newRow("four characters") << QStringLiteral(".EXE") << QStringLiteral("/x/calc") << QString();
        QTest::newRow("other names stay") << QStringLiteral("viewer.desktop") << QStringLiteral("/x/viewer.desktop")
                                          << QStringLiteral("viewer.desktop");
        // An empty path decides alone: the stored name is ignored, whatever it says.
        QTest::newRow("free slot") << QStringLiteral("NOTEPAD.EXE") << QString() << freeSlot;
    }

    void storedNamesBecomeCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(QString, caption);

        QCOMPARE(slotCaption(name, path), caption);
    }

    void slotsLoadFromTheSettingsFile()
    {
        Launcher launcher;
        // 5 + 60 + 4 makes 69 characters, long enough to show a path cut short on reading.
        const QByteArray longPath = "/opt/" + QByteArray(60, 'p') + "/run";
        launcher.writeSettings("[Launch_1]\r\nFILE_1=/usr/bin/calc\r\nNAME_1=CALC.EXE\r\nFILE_2=/usr/bin/edit\r\n"
                               "NAME_3=NOTEPAD.EXE\r\nFILE_4="
                               + longPath + "\r\nNAME_4=run\r\n");
        const auto panel = launcher.start();

        QCOMPARE(path(*panel, 1), QStringLiteral("/usr/bin/calc"));
        QCOMPARE(caption(*panel, 1), QStringLiteral("CALC"));
        // A path without a name is an assigned slot with an empty caption. The free caption
        // depends on the missing path, as slot 3 shows with a name and no path.
        QCOMPARE(caption(*panel, 2), QString());
        QCOMPARE(path(*panel, 3), QString());
        QCOMPARE(caption(*panel, 3), freeSlot);
        // A long command line comes back whole.
        QCOMPARE(path(*panel, 4), QString::fromLatin1(longPath));
        QCOMPARE(caption(*panel, 5), freeSlot);
    }

    void slotsSaveAllPathsThenAllNames()
    {
        Launcher launcher;
        const auto panel = launcher.start();
        panel->slot(2)->setPropertyValue(u"Path", QStringLiteral("/usr/bin/calc"));
        panel->slot(2)->setPropertyValue(u"Caption", QStringLiteral("CALC"));

        panel->saveLauncherSlots();

        QFile file(launcher.test.directory.filePath(QStringLiteral("TAVISUP.INI")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QStringList keys;
        for (const QByteArray &line : lines) {
            // Section headings and blank lines have no equals sign and drop out, which leaves the
            // keys in the order they were written.
            if (line.contains('='))
                keys.append(QString::fromLatin1(line.left(line.indexOf('='))));
        }
        QCOMPARE(keys,
                 (QStringList { QStringLiteral("FILE_1"), QStringLiteral("FILE_2"), QStringLiteral("FILE_3"),
                                QStringLiteral("FILE_4"), QStringLiteral("FILE_5"), QStringLiteral("NAME_1"),
                                QStringLiteral("NAME_2"), QStringLiteral("NAME_3"), QStringLiteral("NAME_4"),
                                QStringLiteral("NAME_5") }));
        const auto stored = [&](const char *key) {
            return Profile::readString(file.fileName(), QStringLiteral("Launch_1"), QString::fromLatin1(key), {}, 50);
        };
        QCOMPARE(stored("FILE_2"), QStringLiteral("/usr/bin/calc"));
        QCOMPARE(stored("NAME_2"), QStringLiteral("CALC"));
        // Slots without a program are written as well: the path is stored empty and the name as
        // the free caption.
        QCOMPARE(stored("FILE_1"), QString());
        QCOMPARE(stored("NAME_1"), freeSlot);
    }

    void clickOnAnAssignedSlotSpeaksThenStarts()
    {
        Launcher launcher;
        auto shell = std::make_unique<CountingShell>(*launcher.test.fakes.sound);
        // The platform takes the shell over in the next line, so a plain pointer is kept to read
        // its record. It stays valid as long as the platform keeps that shell.
        CountingShell *started = shell.get();
        launcher.test.fakes.platform.shell = std::move(shell);
        launcher.writeSettings("[Launch_1]\r\nFILE_2=/usr/bin/calc -x\r\nNAME_2=CALC.EXE\r\n");
        const auto panel = launcher.start();
        panel->showLauncherPanel();

        // Slot 1 has no path in the settings, so the click must bring neither a voice nor a start.
        QTest::mouseClick(panel->slot(1)->widget(), Qt::LeftButton);
        QVERIFY(launcher.test.playedVoices().isEmpty());
        QVERIFY(started->started.empty());

        QTest::mouseClick(panel->slot(2)->widget(), Qt::LeftButton);
        QCOMPARE(launcher.test.playedVoices(),
                 (QStringList { QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV") }));
        QCOMPARE(started->started.size(), size_t(1));
        QCOMPARE(started->started[0].first, QStringLiteral("/usr/bin/calc -x"));
        // Two sounds had been played when the program was started, so both voices came first.
        QCOMPARE(started->started[0].second, size_t(2));
    }

    void doubleClickAsksBeforeFreeingTheSlot_data()
    {
        QTest::addColumn<DialogResult>("answer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("yes") << DialogResult::Yes << QString() << freeSlot;
        QTest::newRow("no") << DialogResult::No << QStringLiteral("/usr/bin/calc") << QStringLiteral("CALC");
    }

    void doubleClickAsksBeforeFreeingTheSlot()
    {
        QFETCH(DialogResult, answer);
        QFETCH(QString, path);
        QFETCH(QString, caption);
        Launcher launcher;
        launcher.writeSettings("[Launch_1]\r\nFILE_1=/usr/bin/calc\r\nNAME_1=CALC.EXE\r\n");
        const auto panel = launcher.start();
        panel->showLauncherPanel();
        // The answer has to be waiting before the double click, because the question comes up
        // while the mouse events are handled.
        launcher.test.fakes.dialogs->answerNextMessageBox(answer);

        // A double click as the widget sees it: press and release, then the second press as a
        // double-click event and its release.
        QTest::mouseClick(panel->slot(1)->widget(), Qt::LeftButton);
        QTest::mouseDClick(panel->slot(1)->widget(), Qt::LeftButton);
        QTest::mouseRelease(panel->slot(1)->widget(), Qt::LeftButton);

        const std::vector<MessageBoxCall> &boxes = launcher.test.fakes.dialogs->messageBoxes();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].text, QStringLiteral("ランチャー登録を消去しますか？\n"));
        QCOMPARE(boxes[0].title, QStringLiteral("プログラム消去確認"));
        QCOMPARE(boxes[0].style, 36u);
        // The fetched variables hide the helper functions of the same names, hence the leading
        // colons.
        QCOMPARE(::path(*panel, 1), path);
        QCOMPARE(::caption(*panel, 1), caption);
        // The first press of the double click has started the program.
        QCOMPARE(launcher.test.fakes.shell->commandLines(), QStringList { QStringLiteral("/usr/bin/calc") });
    }

    void secondPressDuringTheVoicesAsksAfterTheStart()
    {
        Launcher launcher;
        launcher.writeSettings("[Launch_1]\r\nFILE_1=/usr/bin/calc\r\nNAME_1=CALC.EXE\r\n");
        const auto panel = launcher.start();
        panel->showLauncherPanel();
        QWidget *button = panel->slot(1)->widget();
        FakeDialogs &dialogs = *launcher.test.fakes.dialogs;
        dialogs.answerNextMessageBox(DialogResult::No);
        auto shell = std::make_unique<QuestionCountingShell>(dialogs);
        // The shell moves into the platform below, but only its owner changes, not its place in
        // memory, so this reference still reads the live record.
        const std::vector<size_t> &questionsAtStart = shell->questionsAtStart;
        launcher.test.fakes.platform.shell = std::move(shell);
        // The second press of the double click arrives while she says "HAIT".
        launcher.test.fakes.sound->setDuringSyncPlay([&](const SoundPlay &play) {
            // Other voices pass through, so the second press arrives just once. Without this, each
            // voice played in the same way would bring another double click.
            if (!play.path.endsWith(u"HAIT.WAV"))
                return;
            QTest::mouseDClick(button, Qt::LeftButton);
            QTest::mouseRelease(button, Qt::LeftButton);
        });

        QTest::mouseClick(button, Qt::LeftButton);
        // Lets a question that was put off until after the click come up before the counts are
        // checked.
        QCoreApplication::processEvents();

        // One start, with no question asked before it. The single question in the next check
        // therefore came after the start.
        QCOMPARE(questionsAtStart, std::vector<size_t> { 0 });
        QCOMPARE(dialogs.messageBoxes().size(), size_t(1));
    }

    void doubleClickOnAFreeSlotAsksNothing()
    {
        Launcher launcher;
        const auto panel = launcher.start();
        panel->showLauncherPanel();

        // No answer is prepared, as a free slot has nothing to erase and must not ask.
        QTest::mouseDClick(panel->slot(4)->widget(), Qt::LeftButton);

        QVERIFY(launcher.test.fakes.dialogs->messageBoxes().empty());
    }

    void panelShowsTheSlotsInOneRowAndHidesThemBelow()
    {
        Launcher launcher;
        const auto panel = launcher.start();
        QCOMPARE(panel->slot(1)->widget()->size(), QSize(25, 25));

        panel->showLauncherPanel();
        // The step of 24 is one less than the slot width, so neighbours overlap by one pixel
        // column: slot 1 covers 0 to 24 and slot 2 starts at 24.
        for (int n = 1; n <= LauncherPanel::slotCount; ++n)
            QCOMPARE(panel->slot(n)->widget()->pos(), QPoint(24 * (n - 1), 104));

        panel->hideLauncherPanel();
        // The main window is 129 high, so at 267 the slots are out of sight below it. Their
        // columns stay the same, and only the row differs from the opened panel.
        for (int n = 1; n <= LauncherPanel::slotCount; ++n)
            QCOMPARE(panel->slot(n)->widget()->pos(), QPoint(24 * (n - 1), 267));
    }

    void screenSaverButtonStartsTheStarter()
    {
        Launcher launcher;
        const auto panel = launcher.start();
        CustomControl *button = panel->screenSaverButton();
        QCOMPARE(button->widget()->size(), QSize(43, 33));
        QCOMPARE(button->propertyValue(u"ScreenSaver").toBool(), true);
        QCOMPARE(button->propertyValue(u"FocusFlush").toBool(), true);
        QCOMPARE(button->propertyValue(u"Caption").toString(), QStringLiteral("LaunchBtn6"));
        // Placed by the test itself, inside the main window and clear of the row where slots are
        // shown.
        button->widget()->move(77, 0);

        QTest::mouseClick(button->widget(), Qt::LeftButton);

        // filePath() only joins the names, so the blank and the argument S stay part of the
        // command line after the program's full path. Unlike a slot, this button starts it without
        // any voice.
        QCOMPARE(launcher.test.fakes.shell->commandLines(),
                 QStringList { launcher.test.directory.filePath(QStringLiteral("tavisu-screensaver S")) });
        QVERIFY(launcher.test.playedVoices().isEmpty());
    }

    void droppedProgramSurvivesARestart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("restartedCaption");
        QTest::newRow("program name") << QStringLiteral("CALC.EXE") << QStringLiteral("CALC");
        // Names code page 932 cannot hold.
        QTest::newRow("Korean") << QStringLiteral("메모장.EXE") << QStringLiteral("메모장");
        QTest::newRow("accented, execute bit") << QStringLiteral("café") << QStringLiteral("café");
        QTest::newRow("outside the basic plane") << QStringLiteral("\U0001F431run") << QStringLiteral("\U0001F431run");
    }
    void droppedProgramSurvivesARestart()
    {
        QFETCH(QString, name);
        QFETCH(QString, restartedCaption);
        Launcher launcher;
        const QString program = launcher.program(name);
        {
            const auto panel = launcher.start();
            panel->showLauncherPanel();
            QVERIFY(drop(panel->slot(3)->widget(), program));
            QCOMPARE(path(*panel, 3), program);
            // Right after the drop the caption is the whole file name. The .EXE goes only when the
            // stored name is read at the next start, so CALC.EXE becomes CALC there.
            QCOMPARE(caption(*panel, 3), name);

            QTest::mouseClick(panel->slot(3)->widget(), Qt::LeftButton);
            QCOMPARE(launcher.test.fakes.shell->commandLines(), QStringList { program });
            // The panel goes at the end of this block, so the second start has only the saved file
            // to learn the slot from.
            panel->saveLauncherSlots();
        }
        const auto restarted = launcher.start();

        QCOMPARE(path(*restarted, 3), program);
        QCOMPARE(caption(*restarted, 3), restartedCaption);
    }

    // Until its buttons are made, the program saves the slots it read at start: the exit writes the same file
    // whether the panel was ever opened or not.
    void slotsSaveTheSameWithoutButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("library");
        QTest::newRow("program name") << QStringLiteral("CALC.EXE") << true;
        QTest::newRow("Korean") << QStringLiteral("메모장.EXE") << true;
        QTest::newRow("outside the basic plane") << QStringLiteral("\U0001F431run") << true;
        QTest::newRow("no launch library") << QStringLiteral("CALC.EXE") << false;
    }
    // Three launchers with directories of their own take part. The first makes a settings file,
    // the second loads and saves it through a panel, and the third reads and writes it with no
    // panel at all. Both results must agree byte for byte.
    void slotsSaveTheSameWithoutButtons()
    {
        QFETCH(QString, name);
        QFETCH(bool, library);
        Launcher assigned;
        {
            const auto panel = assigned.start();
            panel->showLauncherPanel();
            QVERIFY(drop(panel->slot(3)->widget(), assigned.program(name)));
            // The slots cover the cases that could differ: a dropped program, a 69 character path
            // whose name ends in .EXE, and a name left on a slot without a path.
            panel->slot(4)->setPropertyValue(u"Path", QStringLiteral("/opt/%1/run").arg(QString(60, u'p')));
            panel->slot(4)->setPropertyValue(u"Caption", QStringLiteral("RUN.EXE"));
            panel->slot(5)->setPropertyValue(u"Caption", QStringLiteral("NOTEPAD.EXE"));
            panel->saveLauncherSlots();
        }
        const QByteArray lastExit = settingsBytes(assigned);

        Launcher opened;
        // Done before start(), which loads the slots. Removing the link leaves the built library
        // itself alone, so other tests still find it.
        if (!library)
            QVERIFY(QFile::remove(opened.test.directory.filePath(QStringLiteral("liblaunch.so"))));
        opened.writeSettings(lastExit);
        // The panel lives only for this statement: it loads the slots, saves them and is gone.
        opened.start()->saveLauncherSlots();
        Launcher neverOpened;
        neverOpened.writeSettings(lastExit);
        SettingsFile &settings = neverOpened.test.context.settings;
        // The names pass through the same rules as in a panel, or the files would differ: RUN.EXE
        // has to come out as RUN, and the name without a path as the free caption.
        writeLauncherSlots(settings, readLauncherSlots(settings));

        QCOMPARE(settingsBytes(neverOpened), settingsBytes(opened));
    }
};

QTEST_MAIN(LauncherPanelTest)
#include "LauncherPanelTest.moc"
