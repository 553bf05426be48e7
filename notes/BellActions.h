#pragma once

#include <QString>

#include <optional>

// What a ringing bell plays and starts, decided by the attached file's last three characters.
namespace BellActions {

// The attached file when it is a WAV file, else the program directory's "T.WAV".
QString bellSoundFile(const QString &attachedFile, const QString &programDirectory);
// The default bell is played three times, an attached sound once.
int bellPlays(const QString &bellSoundFile, const QString &programDirectory);

enum class LaunchKind { Program, Text, Picture };

struct Launch {
    LaunchKind kind;
    QString commandLine;
};

// A program is run itself, a text opens in "NOTEPAD.EXE" of the Windows directory, a picture in the program
// directory's "GV.EXE"; other files start nothing. Every path is quoted so that blanks and quotes in a name
// cannot split it into further arguments.
std::optional<Launch> launchFor(const QString &attachedFile, const QString &programDirectory,
                                const QString &windowsDirectory);

// Where the program keeps what Windows kept in its own directory: the user's configuration folder for Tavisu.
QString windowsDirectory();

} // namespace BellActions
