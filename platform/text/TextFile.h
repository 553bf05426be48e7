#pragma once

#include "platform/ports/FileSaver.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text as the program's files keep it: CP932 bytes with CR LF line breaks. A text CP932 cannot hold is written as
// UTF-8 behind a byte-order mark instead, so what the user typed always comes back exactly. In memory, line breaks
// are "\n".
namespace TextFile {

QByteArray encode(const QString &text);
QString decode(QByteArrayView bytes);

// The whole file; a missing or unreadable file gives the empty text.
QString read(const QString &path);
// Replaces the file in one step: a crash leaves the old text or the new one, and a failed save the old one.
SaveResult write(FileSaver &saver, const QString &path, const QString &text, NewFileMode mode);

} // namespace TextFile
