#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// What one archiver command found in the archive beyond its system errors.
enum class ArchiveContent {
    Entries, // at least one entry was read
    Nothing, // a well-formed archive that holds no entry
    NotAnArchive, // no entry could be read from it at all
};

// What one archiver command reports: error 0 when nothing went wrong, otherwise the system error (an errno value)
// that first did; output is the command's log; notExtracted counts the entries that failed or were skipped as
// unsafe, so a command can have left entries out without any system error; damaged counts the entries whose data
// did not match their check sum; passed counts the entries not written because the user kept the file already
// there.
struct ArchiverResult {
    int error = 0;
    QString output;
    int notExtracted = 0;
    int damaged = 0;
    int passed = 0;
    ArchiveContent content = ArchiveContent::Entries;
};

// An entry about to replace a file of the same name in the destination.
struct ExistingTarget {
    QString entryName; // below the destination, "/" between its parts
    qint64 entrySize = 0;
    QDateTime entryModified;
    QString targetPath;
};

enum class ReplaceAnswer { Replace, Pass, StopAll };

// Asked before each such entry is written; an empty question replaces them all.
using ReplaceQuestion = std::function<ReplaceAnswer(const ExistingTarget &)>;

// The LZH archiver library: one call runs a command line such as "x archive destination", the others are the
// library's mode settings.
class Archiver {
public:
    virtual ~Archiver() = default;
    virtual ArchiverResult lha(const QString &commandLine, const ReplaceQuestion &askReplace) = 0;
    // Non-zero while another user of the library is still working.
    virtual int getRunning() = 0;
    virtual int getBackGroundMode() = 0;
    virtual void setBackGroundMode(int mode) = 0;
    virtual int getCursorMode() = 0;
    virtual void setCursorMode(int mode) = 0;
    virtual int getCursorInterval() = 0;
    virtual void setCursorInterval(int milliseconds) = 0;
};
