#include "FontWarmUp.h"
#include "MainWindow.h"
#include "Program.h"
#include "ProgramDirectory.h"
#include "TerminationSignals.h"
#include "platform/ports/Platform.h"
#include "platform/ports/SingleInstance.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // She places her own windows and watches the pointer, which Wayland does not allow: run through XWayland.
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland" && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("tavisu"));
    application.setQuitOnLastWindowClosed(false);

    const FontWarmUp fonts;

    const QString directory = programDirectory();
    SingleInstance instance(directory + QStringLiteral("TAVISUP.lock"));
    if (!instance.acquire())
        return 0;

    Platform platform = Platform::real();
    Program program(platform, directory);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &program.mainWindow(),
                     [&program] { program.endForSignal(); });
    program.start();
    // Closed while she was still greeting: the quit came before the event loop ran.
    if (program.mainWindow().exited())
        return 0;
    return application.exec();
}
