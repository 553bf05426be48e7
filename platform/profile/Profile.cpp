/*
 * Reads and changes the keys of a profile file through a ProfileDocument in memory. The path
 * functions build a Snapshot or an Editor for a single call, and both classes answer reads through
 * the same helpers, so defaults and number parsing agree. An Editor puts each write into its
 * document at once and also records it in m_changes. commit() compares the file's stamp with the
 * remembered one, replays the recorded writes onto a fresh read if they differ, and then saves
 * through the FileSaver.
 */
#include "Profile.h"

#include "platform/ports/AtomicFileSaver.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file as it is now, with its stamp; a missing file is an empty document with the stamp {}. Nullopt, with
// the error, for a file that is there but cannot be read.
std::optional<ProfileDocument> read(const QString &path, FileStamp &stamp, int &error)
{
    stamp = {};
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = errno;
        return error == ENOENT ? std::optional(ProfileDocument::fromBytes({})) : std::nullopt;
    }
    QFile file;
    struct stat status { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // status starts zeroed, so a failed fstat gives EIO. The descriptor is closed by hand
        // because the QFile owns it only after a successful open.
        error = S_ISDIR(status.st_mode) ? EISDIR : EIO;
        ::close(descriptor);
        return std::nullopt;
    }
    // Taken before the bytes are read, so that a change made during the read leaves an older stamp
    // here and a later comparison can notice it.
    const FileStamp opened = fileStampOf(descriptor);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = EIO;
        return std::nullopt;
    }
    stamp = opened;
    return ProfileDocument::fromBytes(std::move(bytes));
}

ProfileDocument load(const QString &path, FileStamp &stamp)
{
    int error = 0;
    // An unreadable file also becomes an empty document, but with the stamp {}, which commit()
    // compares with the file's present stamp before replacing anything.
    return read(path, stamp, error).value_or(ProfileDocument::fromBytes({}));
}

// For a reader that never saves: no stamp is needed.
ProfileDocument load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ProfileDocument::fromBytes({});
    return ProfileDocument::fromBytes(file.readAll());
}

// Reading as the Windows integer reader does: sign, then digits up to the first other character, kept modulo
// 2^16 and taken as a signed 16-bit value.
int16_t toInt(QStringView text)
{
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    uint16_t magnitude = 0;
    // The cast keeps 16 bits after each digit, so long input wraps: for "-70000" magnitude runs 7,
    // 70, 700, 7000, 4464, and the negation below gives -4464.
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        magnitude = static_cast<uint16_t>(magnitude * 10u + static_cast<uint16_t>(text[i].unicode() - u'0'));
    return static_cast<int16_t>(negative ? static_cast<uint16_t>(0u - magnitude) : magnitude);
}

// The same reading kept modulo 2^32; a value in the 16-bit range comes out as toInt gives it.
int32_t toInt32(QStringView text)
{
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    uint32_t magnitude = 0;
    // Unsigned arithmetic wraps at 2^32 by itself; "40000" stays 40000 here, where toInt gives
    // -25536.
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        magnitude = magnitude * 10u + static_cast<uint32_t>(text[i].unicode() - u'0');
    return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}

QString readStringFrom(const ProfileDocument &document, const QString &section, const QString &key,
                       const QString &defaultValue, int capacity)
{
    // One byte is kept for the terminator, so a capacity of 256 allows 255 bytes. A key with an
    // empty value gives the empty string, not the default, and the default is never cut.
    return document.value(section, key, capacity - 1).value_or(defaultValue);
}

int16_t readIntFrom(const ProfileDocument &document, const QString &section, const QString &key, int16_t defaultValue)
{
    // Read without a length limit, so no digits are lost. The default is for a key not found; a
    // value without leading digits gives 0.
    const std::optional<QString> text = document.value(section, key, std::numeric_limits<qsizetype>::max());
    return text ? toInt(*text) : defaultValue;
}

int32_t readInt32From(const ProfileDocument &document, const QString &section, const QString &key, int32_t defaultValue)
{
    const std::optional<QString> text = document.value(section, key, std::numeric_limits<qsizetype>::max());
    return text ? toInt32(*text) : defaultValue;
}

} // namespace

namespace Profile {

QString readString(const QString &path, const QString &section, const QString &key, const QString &defaultValue,
                   int capacity)
{
    return Snapshot(path).readString(section, key, defaultValue, capacity);
}

int16_t readInt(const QString &path, const QString &section, const QString &key, int16_t defaultValue)
{
    return Snapshot(path).readInt(section, key, defaultValue);
}

int32_t readInt32(const QString &path, const QString &section, const QString &key, int32_t defaultValue)
{
    return Snapshot(path).readInt32(section, key, defaultValue);
}

Snapshot::Snapshot(const QString &path)
    : m_document(load(path))
{
}

QString Snapshot::readString(const QString &section, const QString &key, const QString &defaultValue,
                             int capacity) const
{
    return readStringFrom(m_document, section, key, defaultValue, capacity);
}

int16_t Snapshot::readInt(const QString &section, const QString &key, int16_t defaultValue) const
{
    return readIntFrom(m_document, section, key, defaultValue);
}

int32_t Snapshot::readInt32(const QString &section, const QString &key, int32_t defaultValue) const
{
    return readInt32From(m_document, section, key, defaultValue);
}

SaveResult write(FileSaver &saver, const QString &path, const QString &section, const QString &key,
                 const QString &value)
{
    Editor editor(path);
    editor.write(section, key, value);
    return editor.commit(saver, NewFileMode::Shared);
}

// m_stamp must stay declared before m_document: members are initialized in that order, and load()
// fills m_stamp while m_document is being made. The other way round, the stamp would be reset
// afterwards.
Editor::Editor(QString path)
    : m_path(std::move(path))
    , m_document(load(m_path, m_stamp))
{
}

QString Editor::readString(const QString &section, const QString &key, const QString &defaultValue, int capacity) const
{
    return readStringFrom(m_document, section, key, defaultValue, capacity);
}

int16_t Editor::readInt(const QString &section, const QString &key, int16_t defaultValue) const
{
    return readIntFrom(m_document, section, key, defaultValue);
}

int32_t Editor::readInt32(const QString &section, const QString &key, int32_t defaultValue) const
{
    return readInt32From(m_document, section, key, defaultValue);
}

void Editor::write(const QString &section, const QString &key, const QString &value, Cp932::Content content)
{
    m_document.setValue(section, key, value, content);
    const std::pair name(section, key);
    // A key written again keeps its first place and takes the new value: writing a, b, a leaves
    // two changes, a with its last value and then b. The stored indexes stay valid because
    // m_changes only grows or is cleared whole.
    if (const auto known = m_changeOf.constFind(name); known != m_changeOf.cend()) {
        m_changes[known.value()] = { section, key, value, content };
        return;
    }
    m_changeOf.insert(name, m_changes.size());
    m_changes.push_back({ section, key, value, content });
}

int Editor::takeChangesOnDisk()
{
    if (fileStampOf(m_path) == m_stamp)
        return 0;
    int error = 0;
    std::optional<ProfileDocument> current = read(m_path, m_stamp, error);
    if (!current)
        return error;
    // The writes go onto the fresh copy, which replaces m_document only when complete. m_changes
    // is kept, since nothing has been saved yet. If read() found no file, the copy started empty
    // and holds just these changes.
    for (const Change &change : m_changes)
        current->setValue(change.section, change.key, change.value, change.content);
    m_document = std::move(*current);
    return 0;
}

SaveResult Editor::commit(FileSaver &saver, NewFileMode mode)
{
    if (m_changes.empty())
        return {};
    // Must come before toBytes(), or the save would overwrite what another program wrote since the
    // last read.
    if (const int error = takeChangesOnDisk())
        return { error };
    const SaveResult result = saver.replaceFile(m_path, m_document.toBytes(), mode);
    if (result.ok()) {
        // Remembering the saved file's stamp keeps the next commit from taking this save for a
        // foreign change. After a failure the stamp and the changes stay for another try.
        m_stamp = result.written;
        m_changes.clear();
        m_changeOf.clear();
    }
    return result;
}

} // namespace Profile
