#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The byte strings the Windows layer and the custom-control host exchange with the launch library. They are CP932
// where each character fits as itself (no look-alikes: these are mostly paths); a character CP932 cannot hold (a Korean
// or accented file name) travels as two user-defined double-byte characters that together name its code point, so a
// path in any script makes the trip through byte strings and comes back exact. Such a pair is still a well-formed
// double-byte sequence: splitting at "\", "/" and
// "." reads it as one would any Japanese name. User-defined characters of the text itself travel the same way.
namespace HostText {

QByteArray encode(const QString &text);
QString decode(QByteArrayView bytes);

} // namespace HostText
