#pragma once

#include <QString>
#include <QStringList>

// The rules of the file chooser that need no window; its drives and folders are those of DriveModel.
namespace FileChooserModel {

// The type patterns of the pattern box, in their order; the first is where every opening starts.
QStringList typePatterns();

// "*.JPG;*.BMP" and the like, matched without regard to case; "*.*" takes every file, as on Windows.
QStringList patternsOf(const QString &patternText);
bool matches(const QString &fileName, const QStringList &patterns);

// The files in `directory` that match, sorted without regard to case; hidden entries are left out.
QStringList filesIn(const QString &directory, const QStringList &patterns);

// The chosen file: the directory, one separator and the name as typed. A root keeps its one separator.
QString chosenPath(const QString &directory, const QString &name);

} // namespace FileChooserModel
