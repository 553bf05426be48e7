#pragma once

#include "platform/ports/FileSaver.h"

#include <QString>

class Dialogs;
class QWidget;

// What the user is told when a file could not be saved: which file, and why, in her words.
namespace SaveFailureNotice {

QString text(const QString &path, const SaveResult &result);
// The message box: title "注意", an OK button, the exclamation icon.
void show(Dialogs &dialogs, QWidget *parent, const QString &path, const SaveResult &result);
// One line for standard error, for when no window may wait for the user (the desktop session is ending).
QString logLine(const QString &path, const SaveResult &result);

} // namespace SaveFailureNotice
