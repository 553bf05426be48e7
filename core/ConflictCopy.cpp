/*
 * Keeps the bytes another program left in a file before they are overwritten. keepIfChanged reads
 * the file, asks the caller's predicate about its bytes and, if they differ, writes them to the
 * free name that copyPathFor finds. tell only words a message from the two paths, so the copy must
 * have been made before it is called.
 */
#include "ConflictCopy.h"

#include "platform/ports/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ConflictCopy {

QString copyPathFor(const QString &path, const QDateTime &time)
{
    const QFileInfo file(path);
    const QString name = file.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at position 0 starts no extension: ".profile" is all base, while "a.tar.gz" splits
    // into "a.tar" and ".gz".
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString stem = file.dir().filePath(base + QStringLiteral(".sync-conflict-")
                                             + time.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString candidate = stem + extension;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = stem + u'-' + QString::number(n) + extension;
    return candidate;
}

KeptVersion keepIfChanged(FileSaver &saver, const QString &path, const std::function<bool(QByteArrayView)> &stillRead,
                          const QDateTime &now, NewFileMode mode)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray onDisk = file.readAll();
    file.close();
    if (stillRead(onDisk))
        return {};
    KeptVersion kept;
    // The path is filled in whether or not the write succeeds, so the result must be checked
    // before relying on the copy.
    kept.copyPath = copyPathFor(path, now);
    kept.result = saver.replaceFile(kept.copyPath, onDisk, mode);
    return kept;
}

void tell(Dialogs &dialogs, QWidget *parent, const QString &path, const QString &copyPath)
{
    const QString text = QStringLiteral("「") + QFileInfo(path).fileName()
        + QStringLiteral("」はほかのプログラムで書き換えられていました。\r\n書き換えられた内容は「")
        + QFileInfo(copyPath).fileName() + QStringLiteral("」に残してあります。");
    dialogs.messageBox(parent, text, MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation, QStringLiteral("注意"));
}

} // namespace ConflictCopy
