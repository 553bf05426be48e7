// A LaunchButton of the real launch library, clicked, double-clicked and given files as a user would.
#include "LaunchFixture.h"

#include "platform/ports/CommandLine.h"
#include "platform/profile/Profile.h"
#include "platform/win/WinHost.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Sounds and programs in the order they happened, with the Click event between them.
class Journal {
public:
    // The sound, the shell and the click handler all append to this one list, so their order
    // relative to each other can be compared.
    QStringList entries;
};

// Writes each request as one line, such as "play /sounds/click.wav async silent", so a wrong mode
// or a wrong choice for a missing file fails the comparison as surely as a wrong path.
class JournalSound final : public SoundOut {
public:
    explicit JournalSound(Journal &journal)
        : m_journal(journal)
    {
    }
    bool play(const QString &path, Playback mode, MissingFile missing) override
    {
        // The arg call with three strings fills all the places in one pass, so a "%1" inside a
        // path is not replaced again.
        m_journal.entries.append(
            QStringLiteral("play %1 %2 %3")
                .arg(path, mode == Playback::Async ? QStringLiteral("async") : QStringLiteral("sync"),
                     missing == MissingFile::Silent ? QStringLiteral("silent") : QStringLiteral("default")));
        // Reports success without playing, so the button goes on as it would with a working
        // device.
        return true;
    }
    // Not written to the journal, so the expected lists say nothing about stops.
    void stop() override { }

private:
    // Borrowed, not owned. The sound and the shell of one test need the same journal, or the order
    // between them is lost.
    Journal &m_journal;
};

// Gives run and open different prefixes, so starting a command line cannot be mistaken for opening
// a document. Nothing is started, and both report success.
class JournalShell final : public Shell {
public:
    explicit JournalShell(Journal &journal)
        : m_journal(journal)
    {
    }
    bool run(const QString &commandLine) override
    {
        m_journal.entries.append(QStringLiteral("run ") + commandLine);
        return true;
    }
    bool open(const QString &path) override
    {
        m_journal.entries.append(QStringLiteral("open ") + path);
        return true;
    }

private:
    Journal &m_journal;
};

// One pixel of exactly this colour is enough, so blended edges of a scaled icon do no harm.
// Callers pass qRgb values, which are opaque, so a translucent pixel of the same colour does not
// match.
bool showsColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

// Asks for the folder on each call instead of keeping it, because the Windows directory lies in
// the config folder that LaunchFixture replaces with a temporary one. Call it only while a fixture
// exists.
QString systemIni()
{
    return WinHost::windowsDirectory() + QStringLiteral("/system.ini");
}

} // namespace

// Each test makes its own LaunchFixture, puts a button on its form, sets it up by property name
// and reads the outcome from the fake ports. No row depends on what another one dropped, started
// or wrote.
class LaunchButtonTest : public QObject {
    Q_OBJECT

private slots:
    // The rows leave out Path, Wav or both. Click stands first in each list, because the event
    // fires whether or not there is anything to play or start.
    void clickFiresClickThenPlaysWavThenStartsPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("wav");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("program with arguments")
            << QStringLiteral("/opt/tools/edit MEMO.TXT") << QStringLiteral("/sounds/click.wav")
            << QStringList { QStringLiteral("Click"), QStringLiteral("play /sounds/click.wav async silent"),
                             QStringLiteral("run /opt/tools/edit MEMO.TXT") };
        QTest::newRow("no program") << QString() << QStringLiteral("/sounds/click.wav")
                                    << QStringList { QStringLiteral("Click"),
                                                     QStringLiteral("play /sounds/click.wav async silent") };
        QTest::newRow("no sound") << QStringLiteral("/usr/bin/true") << QString()
                                  << QStringList { QStringLiteral("Click"), QStringLiteral("run /usr/bin/true") };
        QTest::newRow("nothing") << QString() << QString() << QStringList { QStringLiteral("Click") };
    }

    // Compares the complete journal, so an extra sound or a second start fails as well as a wrong
    // order.
    void clickFiresClickThenPlaysWavThenStartsPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, wav);
        QFETCH(QStringList, expected);
        LaunchFixture fixture;
        Journal journal;
        // Replaces the fixture's own sound and shell before the button exists. What the button
        // starts is therefore read from the journal here, not from fixture.fakes.shell as in the
        // other tests.
        fixture.fakes.platform.sound = std::make_unique<JournalSound>(journal);
        fixture.fakes.platform.shell = std::make_unique<JournalShell>(journal);
        CustomControl *button = fixture.button({ { QStringLiteral("Path"), path }, { QStringLiteral("Wav"), wav } });
        // Puts the event into the same list as the ports, which is what shows that it comes before
        // the sound and the program.
        connect(button, &CustomControl::clicked, this, [&journal] { journal.entries.append(QStringLiteral("Click")); });

        QTest::mouseClick(button->widget(), Qt::LeftButton);

        QCOMPARE(journal.entries, expected);
    }

    void releaseOutsideTheButtonClicksNothing()
    {
        LaunchFixture fixture;
        CustomControl *button = fixture.button({ { QStringLiteral("Path"), QStringLiteral("/usr/bin/true") } });
        QSignalSpy clicks(button, &CustomControl::clicked);

        QTest::mousePress(button->widget(), Qt::LeftButton);
        // The button is 100 pixels wide and 40 high, so (150, 20) is 50 pixels past its right edge
        // but still level with it. The left button is passed as held, as in a drag.
        LaunchFixture::moveMouse(button->widget(), QPoint(150, 20), Qt::LeftButton);
        QTest::mouseRelease(button->widget(), Qt::LeftButton, {}, QPoint(150, 20));

        QCOMPARE(clicks.count(), 0);
        QVERIFY(fixture.fakes.shell->commandLines().isEmpty());
    }

    // The first click of the gesture has already fired Click and started the program. The double
    // click and the release after it may add one DblClick, but neither a second Click nor a second
    // start.
    void doubleClickStartsOnceAndFiresDblClickOnce()
    {
        LaunchFixture fixture;
        CustomControl *button = fixture.button({ { QStringLiteral("Path"), QStringLiteral("/usr/bin/true") } });
        QSignalSpy clicks(button, &CustomControl::clicked);
        QSignalSpy doubleClicks(button, &CustomControl::doubleClicked);

        QTest::mouseClick(button->widget(), Qt::LeftButton);
        QTest::mouseDClick(button->widget(), Qt::LeftButton);
        QTest::mouseRelease(button->widget(), Qt::LeftButton);

        QCOMPARE(clicks.count(), 1);
        QCOMPARE(doubleClicks.count(), 1);
        QCOMPARE(fixture.fakes.shell->commandLines(), QStringList { QStringLiteral("/usr/bin/true") });
    }

    void enterKeyClicksLikeTheMouse()
    {
        LaunchFixture fixture;
        CustomControl *button = fixture.button({ { QStringLiteral("Path"), QStringLiteral("/usr/bin/true") } });
        QSignalSpy clicks(button, &CustomControl::clicked);
        // Keys go to the widget with the focus in normal use, so the button takes it before the
        // key is sent.
        button->widget()->setFocus();

        QTest::keyClick(button->widget(), Qt::Key_Return);
        // Runs the event loop until the click arrives or the wait times out, so a click delivered
        // after the key event has returned is still counted. The command line is looked at only
        // after that.
        QTRY_COMPARE(clicks.count(), 1);

        QCOMPARE(fixture.fakes.shell->commandLines(), QStringList { QStringLiteral("/usr/bin/true") });
    }

    // Covers what makes a file acceptable, which of several files counts, and how the path is
    // stored. An empty caption marks a row that must be refused.
    void droppedFileBecomesTheProgramOrIsRefused_data()
    {
        QTest::addColumn<QStringList>("files"); // in the scratch folder; "*" marks an executable file
        QTest::addColumn<QString>("caption"); // empty: refused
        QTest::addColumn<QString>("path"); // relative to the scratch folder; in quotes when quoted
        // The name has no extension, so here the executable bit is what makes the file a program.
        QTest::newRow("executable file") << QStringList { QStringLiteral("*bin/tool") } << QStringLiteral("tool")
                                         << QStringLiteral("bin/tool");
        // This file and the next ones with an extension are created without the executable bit, so
        // their names alone must get them accepted, in upper or lower case.
        QTest::newRow("windows program") << QStringList { QStringLiteral("NOTEPAD.EXE") }
                                         << QStringLiteral("NOTEPAD.EXE") << QStringLiteral("NOTEPAD.EXE");
        QTest::newRow("lower-case extension") << QStringList { QStringLiteral("notepad.exe") }
                                              << QStringLiteral("notepad.exe") << QStringLiteral("notepad.exe");
        QTest::newRow("command file") << QStringList { QStringLiteral("RUN.COM") } << QStringLiteral("RUN.COM")
                                      << QStringLiteral("RUN.COM");
        QTest::newRow("desktop entry") << QStringList { QStringLiteral("viewer.desktop") }
                                       << QStringLiteral("viewer.desktop") << QStringLiteral("viewer.desktop");
        QTest::newRow("text file") << QStringList { QStringLiteral("memo.txt") } << QString() << QString();
        // Only the first file decides: with the program in front the text file is ignored, and in
        // the next row the text file in front gets the whole drop refused, although a program
        // follows.
        QTest::newRow("two files, the program first")
            << QStringList { QStringLiteral("*bin/tool"), QStringLiteral("memo.txt") } << QStringLiteral("tool")
            << QStringLiteral("bin/tool");
        QTest::newRow("two files, the text first")
            << QStringList { QStringLiteral("memo.txt"), QStringLiteral("*bin/tool") } << QString() << QString();
        // ソ and 表 end in the byte of "\" in Shift-JIS.
        QTest::newRow("double-byte names") << QStringList { QStringLiteral("ソフト/予定表.EXE") }
                                           << QStringLiteral("予定表.EXE") << QStringLiteral("ソフト/予定表.EXE");
        // A path with a blank is stored in quotes, since without them the program would seem to
        // end at "My". The caption stays unquoted.
        QTest::newRow("blank in the path") << QStringList { QStringLiteral("My Apps/tool.exe") }
                                           << QStringLiteral("tool.exe") << QStringLiteral("\"My Apps/tool.exe\"");
    }

    void droppedFileBecomesTheProgramOrIsRefused()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, caption);
        QFETCH(QString, path);
        LaunchFixture fixture;
        // Starts with a path and a caption of its own, so that a refused drop can be shown to
        // leave both as they were.
        CustomControl *button = fixture.button({ { QStringLiteral("Path"), QStringLiteral("/keep/me") },
                                                 { QStringLiteral("Caption"), QStringLiteral("kept") } });
        QStringList dropped;
        // The "*" is a mark for the test and not part of the name: "*bin/tool" becomes the file
        // bin/tool with the executable bit set.
        for (const QString &file : files)
            dropped.append(fixture.file(file.startsWith(u'*') ? file.mid(1) : file, file.startsWith(u'*')));

        QVERIFY(LaunchFixture::drop(button->widget(), dropped));

        const std::vector<MessageBoxCall> &boxes = fixture.fakes.dialogs->messageBoxes();
        // A refusal shows exactly one message box and changes no property.
        if (caption.isEmpty()) {
            QCOMPARE(boxes.size(), size_t(1));
            QCOMPARE(boxes[0].text, QStringLiteral("実行ファイルではありません"));
            QCOMPARE(boxes[0].title, QStringLiteral("Drop Error"));
            QCOMPARE(boxes[0].style, 0x10u);
            QCOMPARE(button->propertyValue(u"Path").toString(), QStringLiteral("/keep/me"));
            QCOMPARE(button->propertyValue(u"Caption").toString(), QStringLiteral("kept"));
            return;
        }
        QVERIFY(boxes.empty());
        const QString root = fixture.scratch.path() + u'/';
        // The folder belongs inside the quotes. For "My Apps/tool.exe" in quotes, the opening
        // quote is put before the folder and the rest follows it, closing quote included.
        const QString expectedPath = path.startsWith(u'"') ? u'"' + root + path.mid(1) : root + path;
        QCOMPARE(button->propertyValue(u"Path").toString(), expectedPath);
        QCOMPARE(button->propertyValue(u"Caption").toString(), caption);
    }

    // Whatever quotes and blanks a name holds, a click starts the program dropped and hands it no argument.
    void theDroppedProgramIsTheOneStarted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path"); // as stored: unchanged for a name that needs no quotes
        // Each name holds something that splitting a command line could trip over: quotes at the
        // start, doubled or in threes, blanks of several kinds including tab, newline and
        // full-width, or signs that a shell would act on.
        const QStringList names {
            QStringLiteral("say\"hi\".exe"),
            QStringLiteral("spaced \"q\" name.exe"),
            QStringLiteral("\"lead.exe"),
            QStringLiteral("a\"\"b.exe"),
            QStringLiteral("three\"\"\"quotes\".exe"),
            QStringLiteral("tab\there.exe"),
            QStringLiteral("new\nline.exe"),
            QStringLiteral("全角　空白.exe"),
            QStringLiteral("em\u2003space\u00A0.exe"),
            QStringLiteral("'single' $(x) `y` ;&|.exe"),
        };
        // The empty path means that the stored form is not checked for these names. How they are
        // quoted is left open, as long as the program started is the right one.
        for (const QString &name : names)
            QTest::newRow(name.toUtf8().constData()) << name << QString();
        // A backslash belongs to the name on this system: the caption keeps it.
        QTest::newRow("backslash") << QStringLiteral("x\\y.exe") << QStringLiteral("x\\y.exe");
        QTest::newRow("plain") << QStringLiteral("plain.exe") << QStringLiteral("plain.exe");
        QTest::newRow("Korean, carried as it is") << QStringLiteral("메모장.exe") << QStringLiteral("메모장.exe");
    }
    // Follows a name all the way round: dropped, stored as Path, handed to the shell by a click,
    // and split again with splitCommandLine. The result must be the full path of the dropped file
    // and no arguments; a quoting mistake would cut the name short or leave a piece of it as an
    // argument.
    void theDroppedProgramIsTheOneStarted()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        LaunchFixture fixture;
        CustomControl *button = fixture.button({});
        const QString program = fixture.file(name);
        QVERIFY(QFile::exists(program));

        QVERIFY(LaunchFixture::drop(button->widget(), { program }));
        QTest::mouseClick(button->widget(), Qt::LeftButton);

        QCOMPARE(button->propertyValue(u"Caption").toString(), name);
        if (!path.isEmpty())
            QCOMPARE(button->propertyValue(u"Path").toString(), fixture.scratch.path() + u'/' + path);
        // Has to come before front(), which must not be called on an empty list; a failed QCOMPARE
        // leaves the function.
        QCOMPARE(fixture.fakes.shell->commandLines().size(), 1);
        const CommandLine started = splitCommandLine(fixture.fakes.shell->commandLines().front());
        QCOMPARE(started.program, program);
        QCOMPARE(started.arguments, QStringList());
    }

    // The dropped program would never start if ScreenSaver stayed on, because such a button starts
    // the screen saver and ignores its Path. The drop therefore has to turn the property off as
    // well as set the path.
    void dropTurnsAScreenSaverButtonIntoAProgramButton()
    {
        LaunchFixture fixture;
        CustomControl *button = fixture.button({ { QStringLiteral("ScreenSaver"), true } });

        QVERIFY(LaunchFixture::drop(button->widget(), { fixture.file(QStringLiteral("tool"), true) }));

        QCOMPARE(button->propertyValue(u"ScreenSaver").toBool(), false);
        QTest::mouseClick(button->widget(), Qt::LeftButton);
        QCOMPARE(fixture.fakes.shell->commandLines(), QStringList { fixture.scratch.filePath(QStringLiteral("tool")) });
    }

    // The red icon belongs to a desktop entry whose Exec is the program followed by " %f", while
    // Path is the program followed by " MEMO.TXT". They match only when both are cut at the first
    // blank.
    void iconComesFromTheProgramBeforeTheFirstBlank()
    {
        LaunchFixture fixture;
        const QString program = fixture.file(QStringLiteral("bin/edit"), true);
        fixture.desktopEntry(QStringLiteral("edit"), program + QStringLiteral(" %f"), Qt::red);
        CustomControl *button = fixture.button({ { QStringLiteral("Style"), 2 } });

        button->setPropertyValue(u"Path", program + QStringLiteral(" MEMO.TXT"));
        QVERIFY(showsColour(LaunchFixture::face(button), qRgb(255, 0, 0)));

        // Now the program stands after the blank, as an argument of a file that has no desktop
        // entry, so the red icon must be gone.
        button->setPropertyValue(u"Path",
                                 fixture.scratch.filePath(QStringLiteral("elsewhere")) + QStringLiteral(" ") + program);
        QVERIFY(!showsColour(LaunchFixture::face(button), qRgb(255, 0, 0)));
    }

    // Setting Path while ScreenSaver is on changes nothing to be seen, but the path is kept:
    // turning the property off shows that program's icon without setting Path again.
    void screenSaverPictureStaysUntilScreenSaverIsTurnedOff()
    {
        LaunchFixture fixture;
        const QString program = fixture.file(QStringLiteral("bin/edit"), true);
        fixture.desktopEntry(QStringLiteral("edit"), program, Qt::red);
        CustomControl *button
            = fixture.button({ { QStringLiteral("Style"), 2 }, { QStringLiteral("ScreenSaver"), true } });
        // Taken before Path is set, as the picture to compare with.
        const QImage screenSaver = LaunchFixture::face(button);

        button->setPropertyValue(u"Path", program);
        QCOMPARE(LaunchFixture::face(button), screenSaver);

        button->setPropertyValue(u"ScreenSaver", false);
        QVERIFY(showsColour(LaunchFixture::face(button), qRgb(255, 0, 0)));
    }

    // Rows that expect nothing still have a Path on the button, so they also show that the button
    // does not fall back on it.
    void screenSaverStartsWhatSystemIniNames_data()
    {
        QTest::addColumn<QByteArray>("systemIni"); // null: no file yet
        QTest::addColumn<QString>("expected"); // relative to the scratch folder when it starts with "@"; empty: none
        // A null QByteArray makes the test write no file at all, unlike a file whose entry is
        // empty.
        QTest::newRow("first use makes system.ini with Tavisu's starter")
            << QByteArray() << QStringLiteral("@starter S");
        QTest::newRow("no screen saver configured") << QByteArray("[boot]\r\nshell=progman.exe\r\n") << QString();
        // The button adds " S" to the entry when it starts it; the entry itself does not hold it.
        QTest::newRow("configured saver") << QByteArray("[boot]\r\nSCRNSAVE.EXE=/opt/savers/stars.scr\r\n")
                                          << QStringLiteral("/opt/savers/stars.scr S");
        QTest::newRow("empty entry") << QByteArray("[boot]\r\nSCRNSAVE.EXE=\r\n") << QString();
        // The entry is "/" and 254 times "x", 255 characters in all, and " S" would make it 257.
        // Nothing is started then, not even the saver without its "S".
        QTest::newRow("too long to add S")
            << QByteArray("[boot]\r\nSCRNSAVE.EXE=/" + QByteArray(254, 'x') + "\r\n") << QString();
    }

    void screenSaverStartsWhatSystemIniNames()
    {
        QFETCH(QByteArray, systemIni);
        QFETCH(QString, expected);
        LaunchFixture fixture;
        if (!systemIni.isNull()) {
            // The config folder is new and empty, so the Windows directory has to be made before a
            // file can be written there.
            QDir().mkpath(WinHost::windowsDirectory());
            // The "::" is needed because the fetched variable systemIni hides the function of the
            // same name.
            QFile file(::systemIni());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(systemIni);
        }
        // Path names a different program on purpose: if the button used it in spite of
        // ScreenSaver, /usr/bin/true would turn up in the command lines.
        CustomControl *button = fixture.button(
            { { QStringLiteral("ScreenSaver"), true }, { QStringLiteral("Path"), QStringLiteral("/usr/bin/true") } });

        QTest::mouseClick(button->widget(), Qt::LeftButton);

        // The rows cannot know the scratch folder, which is made with the fixture, so "@starter S"
        // is completed here to the full path of starter followed by " S".
        const QStringList started = expected.isEmpty()
            ? QStringList()
            : QStringList { expected.startsWith(u'@') ? fixture.scratch.filePath(expected.mid(1)) : expected };
        QCOMPARE(fixture.fakes.shell->commandLines(), started);
        // On first use the button also writes the entry it has just started, and the file holds
        // the path alone, without the " S".
        if (systemIni.isNull())
            QCOMPARE(
                Profile::readString(::systemIni(), QStringLiteral("boot"), QStringLiteral("SCRNSAVE.EXE"), {}, 256),
                fixture.scratch.filePath(QStringLiteral("starter")));
    }
};

QTEST_MAIN(LaunchButtonTest)
#include "LaunchButtonTest.moc"
