#pragma once

#include <QByteArray>
#include <QString>

// How a file that does not exist yet is created; a file that exists keeps its own mode.
enum class NewFileMode {
    Shared, // read and write for everyone the umask allows
    Private, // read and write for the user alone, for files that hold password digests
};

// What tells one version of a file from another without reading it: which file it is (a rename puts another one
// in its place), its size and when it was last changed. A file that does not exist has the stamp {}.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp &) const = default;
};

// The outcome of a save: the system error (errno) of the step that failed, or 0, and the stamp of the file written.
struct SaveResult {
    int error = 0;
    FileStamp written = {};

    bool ok() const { return error == 0; }
};

// Saving whole files. Every write the program makes goes through here, so that a full disk or a protected file
// never costs the user what the file held.
class FileSaver {
public:
    virtual ~FileSaver() = default;

    // Replaces the file with `bytes` in one step: they go to a temporary file beside it, which is flushed, closed
    // and then renamed over it. When a step fails, or the file lacks its owner's write permission (a file the user
    // protected), the old file stays as it was, the temporary file is removed and the result says why.
    virtual SaveResult replaceFile(const QString &path, const QByteArray &bytes, NewFileMode mode) = 0;
};
