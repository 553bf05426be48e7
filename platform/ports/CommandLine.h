#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A command line taken apart: the program and its arguments.
struct CommandLine {
    QString program;
    QStringList arguments;
};

// Splits like a command line: blanks separate words, double quotes group them and three double quotes in a row
// stand for one literal quote. Backslashes are ordinary characters, so Windows-style paths pass unchanged.
CommandLine splitCommandLine(const QString &commandLine);

// The note opens text files with "NOTEPAD.EXE" and pictures with "GV.EXE", which do not exist here. For a command
// naming either (any case, any directory) this is the file to open with the desktop's default application
// instead. Like the Windows editor it takes the whole rest of the line, so an unquoted name with blanks survives.
std::optional<QString> documentForMissingViewer(const CommandLine &command);
