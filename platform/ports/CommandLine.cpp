/*
 * Splits a command line with Qt's rules and recognises the two viewer names by the program's last
 * path component.
 */
#include "CommandLine.h"

#include <QProcess>

#include <algorithm>

CommandLine splitCommandLine(const QString &commandLine)
{
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return {};
    CommandLine command;
    command.program = words.takeFirst();
    command.arguments = words;
    return command;
}

std::optional<QString> documentForMissingViewer(const CommandLine &command)
{
    // Without a separator both searches give -1, so the name starts at 0.
    const qsizetype separator = std::max(command.program.lastIndexOf(u'/'), command.program.lastIndexOf(u'\\'));
    const QString name = command.program.mid(separator + 1);
    const bool isViewer
        = name.compare(u"NOTEPAD.EXE", Qt::CaseInsensitive) == 0 || name.compare(u"GV.EXE", Qt::CaseInsensitive) == 0;
    if (!isViewer || command.arguments.isEmpty())
        return std::nullopt;
    // NOTEPAD.EXE my note.txt gives "my note.txt".
    return command.arguments.join(u' ');
}
