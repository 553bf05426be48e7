#pragma once

#include <QString>
#include <QStringList>

// The rules of the file chooser that need no window.
namespace FileChooserModel {

// The type patterns of the pattern box, in their order; the first is where every opening starts.
QStringList typePatterns();

// What stands for drives here: "/", the mount points under /media, /mnt and /run/media, and the home folder.
QStringList driveRoots(const QStringList &mountPoints, const QString &home);
// The drive a directory lies on: the longest root it lies in.
QString driveOf(const QString &directory, const QStringList &roots);

// "*.JPG;*.BMP" and the like, matched without regard to case; "*.*" takes every file, as on Windows.
QStringList patternsOf(const QString &patternText);
bool matches(const QString &fileName, const QStringList &patterns);

// The names in `directory`, sorted without regard to case; hidden entries are left out.
QStringList subdirectoriesOf(const QString &directory);
QStringList filesIn(const QString &directory, const QStringList &patterns);

// The chosen file: the directory, one separator and the name as typed. A root keeps its one separator.
QString chosenPath(const QString &directory, const QString &name);

} // namespace FileChooserModel
