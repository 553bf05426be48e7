#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The temporary files her saves, copies and extractions write beside their target before renaming them over it.
// Each name says that it is hers and which run of her wrote it: ".tavisu-<pid>-<start>-<random>", where <start>
// is the process's start time in clock ticks since boot, so that a process id used again later is told apart. A
// writer killed before its rename leaves such a file behind; the next start removes those whose writer is gone.
namespace TemporaryFiles {

// Creates a new temporary file, exclusively, in `folder` (a path that ends in "/", or empty for the current
// folder) with `mode` before the umask. Returns its open descriptor and sets `path`, or -1 with errno set.
int create(const QByteArray &folder, mode_t mode, QByteArray &path);

// Whether `fileName` has the form of one of her temporary files, whoever wrote it.
bool isTemporaryName(const QString &fileName);

// Removes from `folder` the temporary files of hers whose writer is no longer running. The files of a running
// instance, files of other users and every other name are left alone; so is everything when the process table
// cannot be read.
void removeAbandoned(const QString &folder);

} // namespace TemporaryFiles
