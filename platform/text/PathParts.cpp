/*
 * Splits a path in one pass over its bytes, remembering the last separator and the last dot after
 * it, then cuts the parts at those two positions.
 */
#include "PathParts.h"

#include "Cp932.h"

PathParts splitPath(QByteArrayView path)
{
    qsizetype lastSeparator = -1;
    qsizetype lastDot = -1;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char byte = path[i];
        if (Cp932::isLeadByte(static_cast<unsigned char>(byte)) && i + 1 < path.size()) {
            // Skips the trail byte, which may have the value of "\".
            ++i;
        } else if (byte == '\\' || byte == '/') {
            lastSeparator = i;
            // A dot in a directory name starts no extension: "a.b\c" has none.
            lastDot = -1;
        } else if (byte == '.') {
            lastDot = i;
        }
    }
    const qsizetype nameStart = lastSeparator + 1;
    const qsizetype extensionStart = lastDot < 0 ? path.size() : lastDot;
    PathParts parts;
    parts.directory = path.first(nameStart).toByteArray();
    parts.fileName = path.sliced(nameStart).toByteArray();
    parts.baseName = path.sliced(nameStart, extensionStart - nameStart).toByteArray();
    parts.extension = path.sliced(extensionStart).toByteArray();
    return parts;
}
