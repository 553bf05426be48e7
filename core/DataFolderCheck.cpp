/*
 * Makes the data folder if need be and turns the errno that stands in the way into a sentence for
 * the user. problem gets 0 or an errno from unusableBecause and has reason word it. tell puts that
 * sentence in a box, so it expects one that is not empty.
 */
#include "DataFolderCheck.h"

#include "platform/ports/Dialogs.h"

#include <QFile>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

QString reason(int error)
{
    switch (error) {
    case ENOTDIR:
    case EEXIST:
        return QStringLiteral("同じ名前のファイルがあり、フォルダを作れません。");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("書き込みが許可されていません。");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空きがありません。");
    default:
        return QStringLiteral("予期しないエラーです、ｅｒｒ=") + QString::number(error);
    }
}

// 0 when the folder exists (made now if need be) and may be written, else the errno.
int unusableBecause(const QString &folder)
{
    // encodeName gives the bytes Qt itself uses for file names, so the folder checked is the one
    // Qt's file classes open.
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        return error.value();
    if (!std::filesystem::is_directory(path, error))
        return ENOTDIR;
    // Making files in a folder takes both write and search permission. On a read-only file system
    // access fails with EROFS, worded like a denied permission.
    return ::access(path.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

} // namespace

namespace DataFolderCheck {

QString problem(const QString &folder)
{
    const int error = unusableBecause(folder);
    return error ? reason(error) : QString();
}

void tell(Dialogs &dialogs, const QString &folder, const QString &problem)
{
    dialogs.messageBox(nullptr,
                       QStringLiteral("データ フォルダ「") + folder + QStringLiteral("」を使えません。\r\n") + problem
                           + QStringLiteral("\r\n設定もメモも保存されません。"),
                       MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation, QStringLiteral("注意"));
}

} // namespace DataFolderCheck
