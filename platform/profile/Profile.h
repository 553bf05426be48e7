#pragma once

#include "ProfileDocument.h"

#include <QString>

#include <cstdint>

// Private-profile files ("[section]" lines and "key=value" lines, CP932 with CR LF) read and written with the
// semantics of the Windows profile functions, so files written by either side stay readable by the other.
// There is no cache: each call reads the file again, and each write replaces it atomically.
namespace Profile {

// Returns the value, or defaultValue (as given) when the key is missing. The value is cut so that it fits a buffer
// of `capacity` CP932 bytes including the terminator, never splitting a double-byte character.
QString readString(const QString &path, const QString &section, const QString &key, const QString &defaultValue,
                   int capacity);

// The Windows integer reader: optional sign and leading digits ("12ab" is 12, "" and "ab" are 0), 16 bits.
// Larger numbers wrap modulo 65536 as the 16-bit result type does: "65535" is -1, "70000" is 4464.
int16_t readInt(const QString &path, const QString &section, const QString &key, int16_t defaultValue);

// Creates or replaces the key; creates the section and the file (not its folder) when missing. A value with outer
// blanks or outer quotes is stored in quotes, and line breaks become spaces, so that it reads back unchanged and
// cannot add lines. Failures are silent.
void write(const QString &path, const QString &section, const QString &key, const QString &value);

// Many writes to one file with one read and one atomic replace, for saving a whole set of settings at once.
// The file as it was read once, for a loader that reads many keys in one go; answers as readString and
// readInt would.
class Snapshot {
public:
    explicit Snapshot(const QString &path);

    QString readString(const QString &section, const QString &key, const QString &defaultValue, int capacity) const;
    int16_t readInt(const QString &section, const QString &key, int16_t defaultValue) const;

private:
    ProfileDocument m_document;
};

class Editor {
public:
    explicit Editor(QString path);

    void write(const QString &section, const QString &key, const QString &value);

    // Replaces the file with everything written so far; nothing happens when nothing was written.
    // Failures are silent.
    void commit();

private:
    QString m_path;
    ProfileDocument m_document;
    bool m_hasChanges = false;
};

} // namespace Profile
