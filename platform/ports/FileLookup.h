#pragma once

#include <QString>
#include <QStringList>

// Files copied from a Windows folder often come in another case ("hait.wav" for "HAIT.WAV"). Returns `path` when
// it exists; otherwise the existing path whose components match it without regard to case (the first in name
// order when several do); otherwise `path` unchanged, so a write still creates the name the program asked for.
QString findFileIgnoringCase(const QString &path);

// Her pictures, voices and modules are installed read-only apart from the folder she keeps her data in, which a
// user may fill with her own voices and pictures. Set once at start-up: a file asked for in `dataFolder` that is
// not there is looked for under the same name in each of `shippedFolders`, in order. Until then, and when the
// data folder is the only one, files are found where they are asked for.
void setShippedFolders(const QString &dataFolder, const QStringList &shippedFolders);

// A file of the program directory (a WAV, a BMP, a module) as findFileIgnoringCase finds it in the data folder,
// else the first shipped copy; `path` unchanged when there is none.
QString findProgramFile(const QString &path);

// A module installed with the program (the media module): the first shipped folder that holds `name`, else the
// executable's folder.
QString findShippedFile(const QString &name);
