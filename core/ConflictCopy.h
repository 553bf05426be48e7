#pragma once

#include "platform/ports/FileSaver.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <functional>

class Dialogs;
class QWidget;

// What a save of a shared file did before replacing it: when another program (or another computer, through a
// file-sync tool) had changed the file since she read it, its version was kept beside it under `copyPath`.
struct KeptVersion {
    QString copyPath; // empty when the file was still the one she read
    SaveResult result; // the copy could not be made: nothing was replaced
};

// Keeps the other version of a file she is about to replace, so that neither hers nor the other is lost.
namespace ConflictCopy {

// "PST1.INI" at 13:05:01 on 4 January 2027 gives "PST1.sync-conflict-20270104-130501.INI" beside it, the name
// file-sync tools give a conflict; a name already taken gets "-2", "-3" … before the extension.
QString copyPathFor(const QString &path, const QDateTime &time);

// Reads the file; when it exists and `stillRead` says its bytes are not the ones she read, copies them whole to
// the conflict name. A file that is gone has nothing to keep.
KeptVersion keepIfChanged(FileSaver &saver, const QString &path, const std::function<bool(QByteArrayView)> &stillRead,
                          const QDateTime &now, NewFileMode mode);

// Tells the user, once for the save, where the other version went.
void tell(Dialogs &dialogs, QWidget *parent, const QString &path, const QString &copyPath);

} // namespace ConflictCopy
