#include "FileLookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString joined(const QString &directory, const QString &name)
{
    if (directory.isEmpty())
        return name;
    return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

QString entryIgnoringCase(const QString &directory, const QString &name)
{
    const QStringList entries
        = QDir(directory.isEmpty() ? QStringLiteral(".") : directory)
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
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
