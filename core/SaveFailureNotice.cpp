/*
 * Words a failed save for two readers. For the user, text() joins the bare file name to a reason
 * picked from the errno value, and show() puts it in a message box; logLine() gives the full path
 * and the system's own error text.
 */
#include "SaveFailureNotice.h"

#include "platform/ports/Dialogs.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

QString reason(int error)
{
    switch (error) {
    // A full disk and an exhausted quota read the same.
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空きがありません。");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("書き込みが許可されていません。");
    // Other errors keep their number: EIO, 5 on Linux, ends in "ｅｒｒ=5".
    default:
        return QStringLiteral("予期しないエラーです、ｅｒｒ=") + QString::number(error);
    }
}

} // namespace

namespace SaveFailureNotice {

QString text(const QString &path, const SaveResult &result)
{
    return u'「' + QFileInfo(path).fileName() + QStringLiteral("」を保存できませんでした。\r\n") + reason(result.error);
}

void show(Dialogs &dialogs, QWidget *parent, const QString &path, const SaveResult &result)
{
    dialogs.messageBox(parent, text(path, result), MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation,
                       QStringLiteral("注意"));
}

QString logLine(const QString &path, const SaveResult &result)
{
    return QStringLiteral("tavisu: could not save ") + path + QStringLiteral(": ")
        + QString::fromLocal8Bit(std::strerror(result.error));
}

} // namespace SaveFailureNotice
