#include "DisplayLoss.h"
#include "MainWindow.h"
#include "Program.h"
#include "StartOptions.h"
#include "TerminationSignals.h"
#include "TrayIcon.h"
#include "WindowFront.h"
#include "core/DataFolderCheck.h"
#include "core/ProgramDirectory.h"
#include "platform/forms/SystemFont.h"
#include "platform/ports/DisplayCheck.h"
#include "platform/ports/FileLookup.h"
#include "platform/ports/InstanceChannel.h"
#include "platform/ports/Platform.h"
#include "platform/ports/SingleInstance.h"
#include "schedule/sync/SyncTexts.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Answers the options that need no window; -1 when she is to start.
int answerWithoutWindow(const StartOptions &options)
{
    switch (options.action) {
    case StartAction::Help:
        print(stdout, usageText());
        return 0;
    case StartAction::Version:
        print(stdout, versionText());
        return 0;
    case StartAction::UsageError:
        print(stderr, QStringLiteral("tavisu: unknown option \"") + options.unknown + QStringLiteral("\"\n"));
        print(stderr, usageText());
        return exitUsage;
    case StartAction::Run:
    case StartAction::Quit:
        break;
    }
    return -1;
}

// Settings for her own Qt, read while the application is made and taken back afterwards, so that the programs she
// starts do not inherit them. A variable the user set is left as it is.
class QtStartEnvironment {
public:
    QtStartEnvironment()
    {
        // She places her own windows and watches the pointer, which Wayland does not allow: run through XWayland.
        if (qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland")
            set("QT_QPA_PLATFORM", "xcb");
        // Her ticks wake Qt's own event loop with less work than the GLib one.
        set("QT_NO_GLIB", "1");
        // Her window is small: a plain image request costs less than a shared-memory one, after which the next
        // paint has to wait for the X server's answer.
        set("QT_XCB_NO_MITSHM", "1");
    }

    void takeBack()
    {
        for (const char *name : m_set)
            qunsetenv(name);
        m_set.clear();
    }

private:
    void set(const char *name, const char *value)
    {
        if (!qEnvironmentVariableIsEmpty(name))
            return;
        qputenv(name, value);
        m_set.push_back(name);
    }

    std::vector<const char *> m_set;
};

} // namespace

int main(int argc, char *argv[])
{
    const StartOptions options = parseStartOptions(argumentsOf(argc, argv));
    if (const int code = answerWithoutWindow(options); code >= 0)
        return code;

    QtStartEnvironment qtEnvironment;
    if (const QString missing = missingDisplay(); !missing.isEmpty()) {
        print(stderr, missing + u'\n');
        return exitFailure;
    }
    auto displayOpening = std::make_unique<DisplayOpeningGuard>();
    QApplication application(argc, argv);
    displayOpening.reset();
    qtEnvironment.takeBack();
    useSystemFont();
    application.setApplicationName(QStringLiteral("tavisu"));
    application.setQuitOnLastWindowClosed(false);

    const ProgramFolders folders = programFolders();
    setShippedFolders(folders.data, folders.shipped);
    const QString &directory = folders.data;
    InstanceChannel channel(directory);
    SingleInstance instance(instanceFilePath(directory, QStringLiteral("lock")));
    if (options.action == StartAction::Quit) {
        if (!instance.acquire() && channel.send(InstanceRequest::Quit))
            return 0;
        print(stderr, QStringLiteral("tavisu: Tavisu is not running\n"));
        return exitFailure;
    }

    const QString folderProblem = DataFolderCheck::problem(directory);
    if (!instance.acquire()) {
        channel.send(InstanceRequest::Show);
        return 0;
    }
    Platform platform = Platform::real();
    // Told before anything could ask her window to show: her start waits for the user's answer.
    if (!folderProblem.isEmpty()) {
        print(stderr, QStringLiteral("tavisu: her data folder ") + directory + QStringLiteral(" cannot be used\n"));
        DataFolderCheck::tell(*platform.dialogs, directory, folderProblem);
    }
    channel.listen();

    const QString iconFile = findProgramFile(directory + QStringLiteral("TAVISU.PNG"));
    Program program(platform, directory);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &program.mainWindow(),
                     [&program] { program.endForSignal(); });
    const DisplayLoss displayLoss([&program] { program.endForSignal(); });
    QObject::connect(&channel, &InstanceChannel::quitRequested, &program.mainWindow(), &QWidget::close);
    const WindowMapRetry mapRetry(program.mainWindow());
    QObject::connect(&channel, &InstanceChannel::showRequested, &program.mainWindow(),
                     [&program] { bringToFront(program.mainWindow()); });
    TrayIcon tray(program.mainWindow(), program.context().settings,
                  AutostartEntry(AutostartEntry::userConfigFolder(), QCoreApplication::applicationFilePath()),
                  iconFile);
    tray.applyKeepAbove();
    QObject::connect(&tray, &TrayIcon::settingsRequested, &program.mainWindow(), &MainWindow::openSettingsAsRightClick);
    QObject::connect(tray.addItem(SyncTexts::menuItem), &QAction::triggered, &program.mainWindow(),
                     [&program] { program.openCalendarSync(); });
    QObject::connect(&program.mainWindow(), &MainWindow::firstFrameShown, &tray, &TrayIcon::show);
    // Her own picture on every window, wherever the program was unpacked: a desktop entry names it only for the
    // installed program. Set once her first frame is up, since reading a PNG makes Qt look through its image
    // plug-ins first.
    QObject::connect(&program.mainWindow(), &MainWindow::firstFrameShown, &program.mainWindow(),
                     [iconFile] { QApplication::setWindowIcon(QIcon(iconFile)); });
    program.start();
    // Closed while she was still greeting: the quit came before the event loop ran.
    if (program.mainWindow().exited())
        return 0;
    return application.exec();
}
