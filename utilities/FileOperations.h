#pragma once

#include <QDateTime>
#include <QString>

// The file operations of the drop and the storage panel. Each returns 0 or the system error (errno) that stopped
// it. None follows a symbolic link to delete or replace what it points to.
namespace FileOperations {

struct Facts {
    bool exists = false;
    int error = 0; // looking the name up failed for another reason than its absence
    bool readOnly = false; // the owner may not write it (a link itself is never read-only)
    qint64 size = 0;
    QDateTime modified;
};

// Whether the name exists (a dangling link does); size and time are those of what it names.
Facts examine(const QString &path);
// Removes the name: a link goes, what it points to stays.
int remove(const QString &path);
// Writes the contents to a temporary file beside `to` and renames it into place, keeping the modification time
// and the permission bits; a failed copy leaves `to` as it was.
int copy(const QString &from, const QString &to);
// Copy, then remove the source. Moving a file onto itself does nothing.
int move(const QString &from, const QString &to);
// Creates the folder when it is missing.
int makeFolder(const QString &path);
// Whether the name is that of the temporary file a copy writes before it renames it into place.
bool isTemporaryName(const QString &fileName);

} // namespace FileOperations
