/*
 * Works on path strings alone, apart from the volume query and the folder listing. The mount
 * points feed driveRoots, and its result is what driveOf chooses from.
 */
#include "DriveModel.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

namespace {

bool liesIn(const QString &path, const QString &root)
{
    // "/" needs its own case, since appending a separator would give "//". For other roots the
    // separator keeps "/media2" out of "/media".
    if (root == u"/")
        return path.startsWith(u'/');
    return path == root || path.startsWith(root + u'/');
}

} // namespace

namespace DriveModel {

QStringList mountPoints()
{
    QStringList points;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        points << volume.rootPath();
    return points;
}

QStringList driveRoots(const QStringList &mountPoints, const QString &home)
{
    QStringList roots { QStringLiteral("/") };
    QStringList removable;
    for (const QString &mountPoint : mountPoints) {
        const bool removableArea = liesIn(mountPoint, QStringLiteral("/media"))
            || liesIn(mountPoint, QStringLiteral("/mnt")) || liesIn(mountPoint, QStringLiteral("/run/media"));
        if (removableArea && !removable.contains(mountPoint))
            removable << mountPoint;
    }
    std::sort(removable.begin(), removable.end());
    roots << removable;
    // Home comes last, after the sorted mount points, and is not repeated when it is itself one of
    // them.
    if (!home.isEmpty() && !roots.contains(home))
        roots << home;
    return roots;
}

QString driveOf(const QString &directory, const QStringList &roots)
{
    // With no longer match the answer stays "/". With roots "/" and "/home/ann", "/home/ann/docs"
    // gives "/home/ann".
    QString best = QStringLiteral("/");
    for (const QString &root : roots) {
        if (liesIn(directory, root) && root.size() > best.size())
            best = root;
    }
    return best;
}

QStringList subdirectoriesOf(const QString &directory)
{
    return QDir(directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QString childPath(const QString &directory, const QString &name)
{
    QString base = directory;
    if (base.endsWith(u'/'))
        base.chop(1);
    return base + u'/' + name;
}

} // namespace DriveModel
