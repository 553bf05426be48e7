#pragma once

#include <QString>

class Dialogs;
class QWidget;

// The error numbers of the file operations and their messages. A system error (errno) is first given the number
// the messages know it by.
namespace FileErrors {

inline constexpr int outOfMemory = 7;
inline constexpr int badFileNameOrNumber = 52;
inline constexpr int fileNotFound = 53;
inline constexpr int deviceIoError = 57;
inline constexpr int fileAlreadyExists = 58;
inline constexpr int diskFull = 61;
inline constexpr int badFileName = 64;
inline constexpr int tooManyFiles = 67;
inline constexpr int deviceUnavailable = 68;
inline constexpr int permissionDenied = 70;
inline constexpr int diskNotReady = 71;
inline constexpr int differentDrive = 74;
inline constexpr int pathFileAccessError = 75;
inline constexpr int pathNotFound = 76;

int errorNumberOf(int systemError);
QString message(int errorNumber);
// The message box of the table: title "注意", an OK button, no icon.
void show(Dialogs &dialogs, QWidget *parent, int errorNumber);
// The same box with a text of its own.
void showText(Dialogs &dialogs, QWidget *parent, const QString &text);

} // namespace FileErrors
