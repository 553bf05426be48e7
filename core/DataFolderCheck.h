#pragma once

#include <QString>

class Dialogs;

// Whether her data folder can hold her files, checked at start so that the user learns at once, not at the first
// save, why nothing she does will be kept.
namespace DataFolderCheck {

// Makes the folder when it is missing. Empty when the folder is usable, else the reason in her words.
QString problem(const QString &folder);
// The message box with the folder and the reason: title "注意", an OK button, the exclamation icon.
void tell(Dialogs &dialogs, const QString &folder, const QString &problem);

} // namespace DataFolderCheck
