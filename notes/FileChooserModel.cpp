#include "FileChooserModel.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace {

bool liesIn(const QString &path, const QString &root)
{
    if (root == u"/")
        return path.startsWith(u'/');
    return path == root || path.startsWith(root + u'/');
}

} // namespace

namespace FileChooserModel {

QStringList typePatterns()
{
    return { QStringLiteral("*.WAV"), QStringLiteral("*.TXT"), QStringLiteral("*.EXE"), QStringLiteral("*.JPG;*.BMP") };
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
    if (!home.isEmpty() && !roots.contains(home))
        roots << home;
    return roots;
}

QString driveOf(const QString &directory, const QStringList &roots)
{
    QString best = QStringLiteral("/");
    for (const QString &root : roots) {
        if (liesIn(directory, root) && root.size() > best.size())
            best = root;
    }
    return best;
}

QStringList patternsOf(const QString &patternText)
{
    QStringList patterns;
    for (const QString &part : patternText.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        // As on Windows, "*.*" stands for every file, with or without an extension.
        if (pattern == u"*.*")
            patterns << QStringLiteral("*");
        else if (!pattern.isEmpty())
            patterns << pattern;
    }
    return patterns;
}

bool matches(const QString &fileName, const QStringList &patterns)
{
    return std::any_of(patterns.begin(), patterns.end(), [&](const QString &pattern) {
        const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern),
                                            QRegularExpression::CaseInsensitiveOption);
        return expression.match(fileName).hasMatch();
    });
}

QStringList subdirectoriesOf(const QString &directory)
{
    return QDir(directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QStringList filesIn(const QString &directory, const QStringList &patterns)
{
    QStringList names;
    for (const QString &name : QDir(directory).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (matches(name, patterns))
            names << name;
    }
    return names;
}

QString chosenPath(const QString &directory, const QString &name)
{
    QString base = directory;
    if (base.endsWith(u'/'))
        base.chop(1);
    return base + u'/' + name;
}

} // namespace FileChooserModel
