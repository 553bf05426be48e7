/*
 * Tries the command as given first; only when it cannot be started is a viewer's document opened
 * instead. True means a process was started, not that it succeeded.
 */
#include "DetachedShell.h"

#include "CommandLine.h"

#include <QProcess>

bool DetachedShell::run(const QString &commandLine)
{
    const CommandLine command = splitCommandLine(commandLine);
    if (command.program.isEmpty())
        return false;
    if (QProcess::startDetached(command.program, command.arguments))
        return true;
    if (const std::optional<QString> document = documentForMissingViewer(command))
        return open(*document);
    return false;
}

bool DetachedShell::open(const QString &path)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), { path });
}
