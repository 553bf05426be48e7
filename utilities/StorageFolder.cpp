/*
 * Finds the storage folder, lists the files in it that may be shown, and normalises the chooser's
 * answer into a destination prefix.
 */
#include "StorageFolder.h"

#include "FileOperations.h"
#include "platform/ports/FileLookup.h"

#include <QDir>
#include <QFileInfo>

namespace StorageFolder {

QString path(const QString &programDirectory)
{
    return findFileIgnoringCase(programDirectory + QStringLiteral("FILE_X"));
}

QStringList fileNames(const QString &folder)
{
    QStringList names;
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (!FileOperations::isTemporaryName(entry.fileName()))
            names << entry.fileName();
    }
    return names;
}

} // namespace StorageFolder

std::optional<QString> destinationFromChooser(const QString &answer)
{
    if (answer == u"X")
        return std::nullopt;
    // "/home/a" becomes "/home/a/", ready for a file name to be appended. An empty answer stays
    // empty, since a slash added to it would name the root folder.
    if (answer.isEmpty() || answer.endsWith(u'/'))
        return answer;
    return answer + u'/';
}
