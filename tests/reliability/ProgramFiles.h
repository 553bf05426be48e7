#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// The files of a program directory as the tests prepare and read them.
namespace ProgramFiles {

inline const QString settingsName = QStringLiteral("TAVISUP.INI");
inline const QString lockName = QStringLiteral("TAVISUP.lock");
inline const QString firstNoteName = QStringLiteral("PST1.INI");
inline const QString marksName = QStringLiteral("DAY_MARK.DAT");

// The bytes of the file; none when it is missing or cannot be read.
QByteArray contentOf(const QString &path);
// Writes the whole file, making its folder when needed.
bool writeFile(const QString &path, const QByteArray &bytes);
// Lines as the program writes its profile files: CP932, each ended by CR LF.
QByteArray crlfLines(const QStringList &lines);
// The day file of `date`, relative to the program directory.
QString dayFileName(QDate date);
// Settings that keep every window the tests drive in a place of its own, with no notice popping up over them.
QStringList placedWindows();
// Removes the files of the folder whose names end in `suffix`, in any case (".WAV" for the voices).
bool removeFilesEndingIn(const QString &folder, const QString &suffix);

} // namespace ProgramFiles
