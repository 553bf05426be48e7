/*
 * Words a failed save for the user or for standard error, and holds back repeats.
 * SaveFailureTeller::tell looks the path and error up in m_told and returns early if that pair was
 * told less than a minute ago. Otherwise it notes the time and goes on to show, whose wording
 * comes from text and reason, or to logLine, which uses strerror.
 */
#include "SaveFailureNotice.h"

#include "platform/ports/Clock.h"
#include "platform/ports/Dialogs.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString reason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空きがありません。");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("書き込みが許可されていません。");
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

SaveFailureTeller::SaveFailureTeller(Dialogs &dialogs, const Clock &clock)
    : m_dialogs(dialogs)
    , m_clock(clock)
{
}

void SaveFailureTeller::tell(QWidget *parent, const QString &path, const SaveResult &result, Where where)
{
    const QDateTime now = m_clock.now();
    const auto same = std::find_if(m_told.begin(), m_told.end(),
                                   [&](const Told &told) { return told.path == path && told.error == result.error; });
    // A clock set back counts as a minute gone by.
    if (same != m_told.end() && same->at <= now && same->at.secsTo(now) < 60)
        return;
    // Only a failure that is told moves the time: told at 12:00:00, it is dropped at 12:00:59 and
    // told again at 12:01:00. The entry is stored before the message goes out, so a call made
    // while the box is still open would find it.
    if (same != m_told.end())
        same->at = now;
    else
        m_told.push_back({ path, result.error, now });
    // The line goes through "%s" because a path may hold percent signs, which must not be read as
    // a format.
    if (where == Where::StandardError)
        std::fprintf(stderr, "%s\n", qPrintable(SaveFailureNotice::logLine(path, result)));
    else
        SaveFailureNotice::show(m_dialogs, parent, path, result);
}
