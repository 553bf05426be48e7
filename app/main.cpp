#include "FontWarmUp.h"
#include "MainWindow.h"
#include "Program.h"
#include "ProgramDirectory.h"
#include "StartOptions.h"
#include "TerminationSignals.h"
#include "TrayIcon.h"
#include "WindowFront.h"
#include "platform/ports/DisplayCheck.h"
#include "platform/ports/FileLookup.h"
#include "platform/ports/InstanceChannel.h"
#include "platform/ports/Platform.h"
#include "platform/ports/SingleInstance.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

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

} // namespace

int main(int argc, char *argv[])
{
    const StartOptions options = parseStartOptions(argumentsOf(argc, argv));
    if (const int code = answerWithoutWindow(options); code >= 0)
        return code;

    // She places her own windows and watches the pointer, which Wayland does not allow: run through XWayland.
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland" && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (const QString missing = missingDisplay(); !missing.isEmpty()) {
        print(stderr, missing + u'\n');
        return exitFailure;
    }
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("tavisu"));
    application.setQuitOnLastWindowClosed(false);

    const ProgramFolders folders = programFolders();
    setShippedFolders(folders.data, folders.shipped);
    const QString &directory = folders.data;
    InstanceChannel channel(directory);
    SingleInstance instance(directory + QStringLiteral("TAVISUP.lock"));
    if (options.action == StartAction::Quit) {
        if (!instance.acquire() && channel.send(InstanceRequest::Quit))
            return 0;
        print(stderr, QStringLiteral("tavisu: Tavisu is not running\n"));
        return exitFailure;
    }

    if (!QDir().mkpath(directory))
        print(stderr, QStringLiteral("tavisu: cannot create her data folder ") + directory + u'\n');
    if (!instance.acquire()) {
        channel.send(InstanceRequest::Show);
        return 0;
    }
    channel.listen();

    const FontWarmUp fonts;
    Platform platform = Platform::real();
    Program program(platform, directory);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &program.mainWindow(),
                     [&program] { program.endForSignal(); });
    QObject::connect(&channel, &InstanceChannel::quitRequested, &program.mainWindow(), &QWidget::close);
    QObject::connect(&channel, &InstanceChannel::showRequested, &program.mainWindow(),
                     [&program] { bringToFront(program.mainWindow()); });
    TrayIcon tray(program.mainWindow(), program.context().settings,
                  AutostartEntry(AutostartEntry::userConfigFolder(), QCoreApplication::applicationFilePath()),
                  findProgramFile(directory + QStringLiteral("TAVISU.PNG")));
    tray.applyKeepAbove();
    tray.show();
    program.start();
    // Closed while she was still greeting: the quit came before the event loop ran.
    if (program.mainWindow().exited())
        return 0;
    return application.exec();
}
