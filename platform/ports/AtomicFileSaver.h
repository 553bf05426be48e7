#pragma once

#include "FileSaver.h"

// The real FileSaver, over the POSIX file calls: every write, the flush and the close are checked before the
// rename, which is the only step that touches the old file.
class AtomicFileSaver : public FileSaver {
public:
    SaveResult replaceFile(const QString &path, const QByteArray &bytes, NewFileMode mode) override;
};
