#include "FileLookup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <dirent.h>
#include <strings.h>

namespace {

QString joined(const QString &directory, const QString &name)
{
    if (directory.isEmpty())
        return name;
    return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

bool isAscii(const char *text)
{
    for (; *text; ++text) {
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    }
    return true;
}

// The directory is read as it stands: a listing through QDir makes and sorts a file record for every entry, which
// in her program folder of several hundred files cost more than the rest of her start-up's file look-ups. Two ASCII
// names are compared as they are; any other entry is decoded and compared with Unicode's case folding. Of several
// names that differ only in case, the first in name order is taken.
QString entryIgnoringCase(const QString &directory, const QString &name)
{
    DIR *const listing = ::opendir(directory.isEmpty() ? "." : QFile::encodeName(directory).constData());
    if (!listing)
        return {};
    const QByteArray encodedName = QFile::encodeName(name);
    const bool asciiName = isAscii(encodedName.constData());
    QString found;
    while (const dirent *entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (asciiName && isAscii(entry->d_name) && ::strcasecmp(entry->d_name, encodedName.constData()) != 0)
            continue;
        const QString candidate = QFile::decodeName(entry->d_name);
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 && (found.isNull() || candidate < found))
            found = candidate;
    }
    ::closedir(listing);
    return found;
}

} // namespace

QString findFileIgnoringCase(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;

    QString resolved = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    const QStringList components = path.split(u'/', Qt::SkipEmptyParts);
    for (const QString &component : components) {
        const QString exact = joined(resolved, component);
        if (QFileInfo::exists(exact)) {
            resolved = exact;
            continue;
        }
        const QString entry = entryIgnoringCase(resolved, component);
        if (entry.isEmpty())
            return path;
        resolved = joined(resolved, entry);
    }
    if (path.endsWith(u'/') && !resolved.endsWith(u'/'))
        resolved += u'/';
    return resolved;
}

namespace {

struct ShippedFolders {
    QString dataFolder;
    QStringList folders;
};

ShippedFolders &shippedFolders()
{
    static ShippedFolders folders;
    return folders;
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

void setShippedFolders(const QString &dataFolder, const QStringList &folders)
{
    ShippedFolders &shipped = shippedFolders();
    shipped.dataFolder = withSlash(dataFolder);
    shipped.folders.clear();
    for (const QString &folder : folders) {
        if (withSlash(folder) != shipped.dataFolder)
            shipped.folders += withSlash(folder);
    }
}

QString findProgramFile(const QString &path)
{
    const QString found = findFileIgnoringCase(path);
    const ShippedFolders &shipped = shippedFolders();
    if (QFileInfo::exists(found) || shipped.folders.isEmpty() || !path.startsWith(shipped.dataFolder))
        return found;
    const QString name = path.mid(shipped.dataFolder.size());
    for (const QString &folder : shipped.folders) {
        const QString copy = findFileIgnoringCase(folder + name);
        if (QFileInfo::exists(copy))
            return copy;
    }
    return path;
}

QString findShippedFile(const QString &name)
{
    for (const QString &folder : shippedFolders().folders) {
        const QString copy = findFileIgnoringCase(folder + name);
        if (QFileInfo::exists(copy))
            return copy;
    }
    return QCoreApplication::applicationDirPath() + u'/' + name;
}
