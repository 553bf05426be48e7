#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The folder "FILE_X" in the program directory where she keeps files; a folder copied from Windows under another
// case ("file_x") is found too.
namespace StorageFolder {

QString path(const QString &programDirectory);
// The names of the plain files in it, hidden ones too (no folders, links or copies still being written), in the
// order the folder lists them.
QStringList fileNames(const QString &folder);

} // namespace StorageFolder

// The copy destination as the chooser answers it: nothing for "X" (cancelled), else the answer with one "/" at
// its end; an empty answer clears the destination.
std::optional<QString> destinationFromChooser(const QString &answer);
