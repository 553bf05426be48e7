#pragma once

#include "FileSaver.h"

// The real FileSaver, over the POSIX file calls: every write, the flush and the close are checked before the
// rename, which is the only step that touches the old file. A symbolic link is saved through: the temporary file
// goes beside the file it names, and the link stays. A file with more than one hard link is replaced by a file of
// its own (the other names keep the old content), since writing it in place could leave it half written.
class AtomicFileSaver : public FileSaver {
public:
    SaveResult replaceFile(const QString &path, const QByteArray &bytes, NewFileMode mode) override;
};

// The stamp of the file at `path` (through symbolic links) or of an open file; {} when there is none.
FileStamp fileStampOf(const QString &path);
FileStamp fileStampOf(int descriptor);
