#pragma once

#include "ProfileDocument.h"
#include "platform/ports/FileSaver.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Private-profile files ("[section]" lines and "key=value" lines, CP932 with CR LF) read and written with the
// semantics of the Windows profile functions, so files written by either side stay readable by the other.
// The path functions read the file again at each call; an Editor reads it once and replaces it at each commit.
namespace Profile {

// Returns the value, or defaultValue (as given) when the key is missing. The value is cut so that it fits a buffer
// of `capacity` CP932 bytes including the terminator, never splitting a double-byte character.
QString readString(const QString &path, const QString &section, const QString &key, const QString &defaultValue,
                   int capacity);

// The Windows integer reader: optional sign and leading digits ("12ab" is 12, "" and "ab" are 0), 16 bits.
// Larger numbers wrap modulo 65536 as the 16-bit result type does: "65535" is -1, "70000" is 4464.
int16_t readInt(const QString &path, const QString &section, const QString &key, int16_t defaultValue);

// The integer reader widened to 32 bits, for window positions and sizes in twips: a place past 32767 twips (a wide
// screen, a second monitor) survives. A value in the 16-bit range reads as readInt reads it.
int32_t readInt32(const QString &path, const QString &section, const QString &key, int32_t defaultValue);

// Creates or replaces the key; creates the section and the file (not its folder) when missing. A value with outer
// blanks or outer quotes is stored in quotes, and line breaks become spaces, so that it reads back unchanged and
// cannot add lines. A failed save leaves the file as it was.
SaveResult write(FileSaver &saver, const QString &path, const QString &section, const QString &key,
                 const QString &value);

// The file as it was read once, for a loader that reads many keys in one go; answers as readString and
// readInt would.
class Snapshot {
public:
    explicit Snapshot(const QString &path);

    QString readString(const QString &section, const QString &key, const QString &defaultValue, int capacity) const;
    int16_t readInt(const QString &section, const QString &key, int16_t defaultValue) const;
    int32_t readInt32(const QString &section, const QString &key, int32_t defaultValue) const;

private:
    ProfileDocument m_document;
};

// The file read once and kept in memory: reads answer from memory and see every write made through the editor,
// and a commit replaces the file in one step with everything written so far. Other programs may change the file
// meanwhile: a commit that finds it changed since it was read or last saved reads it again and makes the writes
// since the last commit onto it, key by key in their order, as the Windows profile functions would have; what
// the other program wrote stays unless she wrote the same key after it.
class Editor {
public:
    explicit Editor(QString path);

    const QString &path() const { return m_path; }
    QString readString(const QString &section, const QString &key, const QString &defaultValue, int capacity) const;
    int16_t readInt(const QString &section, const QString &key, int16_t defaultValue) const;
    int32_t readInt32(const QString &section, const QString &key, int32_t defaultValue) const;

    // A value that holds a path is written with Cp932::Content::Path, so that it names the same file again.
    void write(const QString &section, const QString &key, const QString &value,
               Cp932::Content content = Cp932::Content::Text);
    // Written since the last successful commit.
    bool hasChanges() const { return !m_changes.empty(); }

    // When the file changed on disk since it was read or last saved, reads it again with the changes not saved yet
    // put onto it, key by key. Returns 0, or the errno when the file cannot be read (the document stays as it was).
    int takeChangesOnDisk();

    // Replaces the file with everything written so far; nothing happens when nothing was written. When the save
    // fails the file stays as it was and the changes are kept for the next commit. A file that exists but cannot
    // be read is not replaced.
    SaveResult commit(FileSaver &saver, NewFileMode mode);

private:
    struct Change {
        QString section;
        QString key;
        QString value;
        Cp932::Content content;
    };

    QString m_path;
    // The stamp of the file as it was read or last saved; {} when there was none or it could not be read.
    FileStamp m_stamp;
    ProfileDocument m_document;
    // One per key, in the order of their first write since the last commit, with the last value written.
    std::vector<Change> m_changes;
    QHash<std::pair<QString, QString>, std::size_t> m_changeOf;
};

} // namespace Profile
