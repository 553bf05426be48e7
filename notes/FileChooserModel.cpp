/*
 * Works out which files a pattern text selects and joins folders and names to paths. patternsOf
 * splits the text, and filesIn passes each name in a folder with those patterns to matches. One
 * fitting pattern is enough; an empty list selects nothing.
 */
#include "FileChooserModel.h"

#include "platform/forms/DriveModel.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace FileChooserModel {

QStringList typePatterns()
{
    return { QStringLiteral("*.WAV"), QStringLiteral("*.TXT"), QStringLiteral("*.EXE"), QStringLiteral("*.JPG;*.BMP") };
}

QStringList patternsOf(const QString &patternText)
{
    QStringList patterns;
    // Empty parts are dropped, so "*.JPG; *.BMP;" gives two patterns.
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
        // The converted expression is anchored at both ends: "*.EXE" takes setup.exe but not
        // setup.exe.bak.
        const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern),
                                            QRegularExpression::CaseInsensitiveOption);
        return expression.match(fileName).hasMatch();
    });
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
    // DirectoryList joins its paths through this function as well, so both treat a root's
    // separator alike.
    return DriveModel::childPath(directory, name);
}

} // namespace FileChooserModel
