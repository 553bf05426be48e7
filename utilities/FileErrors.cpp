/*
 * Turns the errno of a failed file operation into one of the error numbers, and that number into
 * the Japanese text put before the user. A caller with an errno passes it through errorNumberOf
 * and gives the result to show, which looks the text up with message and opens the box through
 * showText. A caller with wording of its own goes straight to showText.
 */
#include "FileErrors.h"

#include "platform/ports/Dialogs.h"

#include <cerrno>

namespace FileErrors {

int errorNumberOf(int systemError)
{
    // Several errno values share a number, so the errno can't be recovered from it: EACCES, EPERM
    // and EROFS all become 70.
    switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS:
        return permissionDenied;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
        return pathNotFound;
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
    case ELOOP:
    case ENOTEMPTY:
    case EINVAL:
        return pathFileAccessError;
    case ENAMETOOLONG:
    case EILSEQ:
        return badFileName;
    case EBADF:
        return badFileNameOrNumber;
    case ENXIO:
    case ENODEV:
        return deviceUnavailable;
    case ENOMEDIUM:
        return diskNotReady;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    case EMFILE:
    case ENFILE:
        return tooManyFiles;
    case EEXIST:
        return fileAlreadyExists;
    case EXDEV:
        return differentDrive;
    case ENOMEM:
        return outOfMemory;
    default:
        // Zero lands here too, so call this only after a failure.
        return deviceIoError;
    }
}

QString message(int errorNumber)
{
    switch (errorNumber) {
    case permissionDenied:
        return QStringLiteral("ディスクが書き込み禁止です。");
    case fileNotFound:
    case pathFileAccessError:
    case pathNotFound:
        return QStringLiteral("ディスクが書き込み禁止です｡");
    case badFileNameOrNumber:
    case badFileName:
        return QStringLiteral("ファイル名が無効です。消去出来ません。");
    case deviceUnavailable:
        return QStringLiteral("ディバイスの準備が出来ていません。");
    case diskNotReady:
        return QStringLiteral("ドライブの準備が出来ていません。");
    case diskFull:
        return QStringLiteral("ディスクの空きがありません。");
    default:
        // Numbers without a text of their own are shown as digits: EMFILE becomes 67 and the text
        // ends in "ｅｒｒ=67".
        return QStringLiteral("予期しないエラーです、ｅｒｒ=") + QString::number(errorNumber);
    }
}

void show(Dialogs &dialogs, QWidget *parent, int errorNumber)
{
    showText(dialogs, parent, message(errorNumber));
}

void showText(Dialogs &dialogs, QWidget *parent, const QString &text)
{
    dialogs.messageBox(parent, text, MessageBoxStyle::Ok, QStringLiteral("注意"));
}

} // namespace FileErrors
