#pragma once

#include <QString>
#include <QStringList>

// The drives and folders the drive and directory lists show, without a window.
namespace DriveModel {

// The mount points of the mounted volumes.
QStringList mountPoints();
// What stands for drives here: "/", the mount points under /media, /mnt and /run/media, and the home folder.
QStringList driveRoots(const QStringList &mountPoints, const QString &home);
// The drive a directory lies on: the longest root it lies in.
QString driveOf(const QString &directory, const QStringList &roots);

// The subfolders of `directory`, sorted without regard to case; hidden entries are left out.
QStringList subdirectoriesOf(const QString &directory);
// `name` inside `directory`: one separator between them, so a root keeps its one separator.
QString childPath(const QString &directory, const QString &name);

} // namespace DriveModel
