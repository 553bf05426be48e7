#include "LhasaArchiver.h"

#include "platform/text/Cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <lhasa.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct CommandLine {
    QString command;
    QString archive;
    QString destination;
};

QString unquoted(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

// "x archive destination". Quotes may group a path; without them the archive is the longest leading part of the
// line that names an existing file, so paths with spaces need no quotes.
CommandLine parse(const QString &line)
{
    CommandLine parsed;
    const QString trimmed = line.trimmed();
    const qsizetype space = trimmed.indexOf(u' ');
    parsed.command = trimmed.left(space < 0 ? trimmed.size() : space);
    const QString rest = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();
    if (rest.startsWith(u'"')) {
        const qsizetype close = rest.indexOf(u'"', 1);
        parsed.archive = rest.mid(1, close < 0 ? -1 : close - 1);
        parsed.destination = close < 0 ? QString() : unquoted(rest.mid(close + 1));
        return parsed;
    }
    for (qsizetype at = rest.lastIndexOf(u' '); at > 0; at = rest.lastIndexOf(u' ', at - 1)) {
        if (QFileInfo(rest.left(at)).isFile()) {
            parsed.archive = rest.left(at);
            parsed.destination = unquoted(rest.mid(at + 1));
            return parsed;
        }
    }
    parsed.archive = rest;
    return parsed;
}

quint16 word(const uint8_t *bytes)
{
    return static_cast<quint16>(bytes[0] | (bytes[1] << 8));
}

struct StoredName {
    QByteArray directory;
    QByteArray name;
};

// The entry's name as the archive stores it. liblhasa's own path and file name are not used: it turns every "\"
// into a separator, also the second byte of a Shift-JIS character such as "表" or "ソ".
std::optional<StoredName> storedName(const LHAFileHeader &header)
{
    const uint8_t *raw = header.raw_data;
    const std::size_t length = header.raw_data_len;
    if (!raw || length < 24)
        return std::nullopt;
    const int level = raw[20];
    StoredName stored;
    std::size_t sizeAt = 0;
    if (level == 0 || level == 1) {
        const std::size_t nameLength = raw[21];
        if (22 + nameLength > length)
            return std::nullopt;
        stored.name = QByteArray(reinterpret_cast<const char *>(raw + 22), static_cast<qsizetype>(nameLength));
        if (level == 0)
            return stored;
        sizeAt = raw[0];
    } else if (level == 2) {
        sizeAt = 24;
    } else {
        return std::nullopt;
    }
    // Extended headers: each holds its type, its data and the size of the next one (0 ends the chain).
    while (sizeAt + 2 <= length) {
        const std::size_t size = word(raw + sizeAt);
        const std::size_t start = sizeAt + 2;
        if (size < 3 || start + size > length)
            break;
        const auto data = QByteArray(reinterpret_cast<const char *>(raw + start + 1), static_cast<qsizetype>(size - 3));
        if (raw[start] == 0x01)
            stored.name = data;
        else if (raw[start] == 0x02)
            stored.directory = data;
        sizeAt = start + size - 2;
    }
    return stored;
}

// Splits at "\", "/" and 0xFF, never inside a double-byte character. The first part is empty when the name
// starts with a separator.
QList<QByteArray> splitStored(const QByteArray &bytes)
{
    QList<QByteArray> parts { QByteArray() };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (Cp932::isLeadByte(byte) && i + 1 < bytes.size()) {
            parts.back() += bytes.mid(i, 2);
            ++i;
        } else if (byte == '\\' || byte == '/' || byte == 0xFF) {
            parts.append(QByteArray());
        } else {
            parts.back() += static_cast<char>(byte);
        }
    }
    return parts;
}

// The entry's path below the destination as decoded parts; nullopt for a name that is absolute, names a drive,
// climbs out with ".." or holds a character no file name can.
std::optional<QStringList> safeParts(const LHAFileHeader &header)
{
    QList<QByteArray> raw;
    if (const std::optional<StoredName> stored = storedName(header)) {
        if (!stored->directory.isEmpty())
            raw = splitStored(stored->directory);
        const QList<QByteArray> name = splitStored(stored->name);
        raw.append(name);
        if (!stored->directory.isEmpty() && name.size() > 1 && name.front().isEmpty())
            return std::nullopt;
    } else {
        raw = splitStored(QByteArray(header.path ? header.path : "")
                          + QByteArray(header.filename ? header.filename : ""));
    }
    if (raw.size() > 1 && raw.front().isEmpty())
        return std::nullopt;
    QStringList parts;
    for (const QByteArray &part : raw) {
        if (part.isEmpty() || part == ".")
            continue;
        const QString decoded = Cp932::decode(part);
        if (decoded == u".." || decoded.contains(QChar(0)) || (parts.isEmpty() && decoded.endsWith(u':')))
            return std::nullopt;
        parts << decoded;
    }
    return parts;
}

// Creates every folder of `parts` below `base`; an existing folder is fine. Returns 0 or the errno.
int makeFolders(const QString &base, const QStringList &parts)
{
    QString path = base;
    for (const QString &part : parts) {
        path += u'/' + part;
        const QByteArray native = QFile::encodeName(path);
        if (::mkdir(native.constData(), 0777) != 0 && errno != EEXIST)
            return errno;
        struct stat info { };
        if (::stat(native.constData(), &info) != 0)
            return errno;
        if (!S_ISDIR(info.st_mode))
            return ENOTDIR;
    }
    return 0;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Extracts the current entry to a temporary file beside `target` and puts it in place only when it came out
// whole, so a damaged entry never replaces a good file. Returns 0 or the errno.
int extractFile(LHAReader *reader, const LHAFileHeader &header, const QString &target)
{
    QByteArray temporary = QFile::encodeName(QFileInfo(target).path() + QStringLiteral("/.tavisu-lzh-XXXXXX"));
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return errno;
    ::close(descriptor);
    errno = 0;
    if (!lha_reader_extract(reader, temporary.data(), nullptr, nullptr)) {
        const int error = errno ? errno : EIO;
        ::unlink(temporary.constData());
        return error;
    }
    // Permission bits as the archive gives them (only the plain ones) or as for any new file.
    const bool unixPermissions = LHA_FILE_HAVE_EXTRA(&header, LHA_FILE_UNIX_PERMS);
    const mode_t permissions = (unixPermissions ? (header.unix_perms & 0777) : 0666) & ~currentUmask();
    ::chmod(temporary.constData(), permissions);
    if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return error;
    }
    return 0;
}

} // namespace

ArchiverResult LhasaArchiver::lha(const QString &commandLine)
{
    ArchiverResult result;
    const CommandLine parsed = parse(commandLine);
    if (parsed.command.compare(u"x", Qt::CaseInsensitive) != 0) {
        result.error = EINVAL;
        return result;
    }
    QString destination
        = QDir::cleanPath(parsed.destination.isEmpty() ? QFileInfo(parsed.archive).absolutePath() : parsed.destination);
    if (destination == u"/")
        destination.clear();
    QByteArray archivePath = QFile::encodeName(parsed.archive);
    errno = 0;
    LHAInputStream *stream = lha_input_stream_from(archivePath.data());
    if (!stream) {
        result.error = errno ? errno : ENOENT;
        return result;
    }
    const bool absolute = destination.isEmpty() || destination.startsWith(u'/');
    result.error = makeFolders(absolute ? QString() : QStringLiteral("."), destination.split(u'/', Qt::SkipEmptyParts));
    if (result.error) {
        lha_input_stream_free(stream);
        return result;
    }
    LHAReader *reader = lha_reader_new(stream);
    lha_reader_set_dir_policy(reader, LHA_READER_DIR_PLAIN);
    int entries = 0;
    while (LHAFileHeader *header = lha_reader_next_file(reader)) {
        ++entries;
        const std::optional<QStringList> parts = safeParts(*header);
        if (!parts || parts->isEmpty() || header->symlink_target) {
            const QByteArray stored
                = QByteArray(header->path ? header->path : "") + QByteArray(header->filename ? header->filename : "");
            result.output += QStringLiteral("skipped: ") + Cp932::decode(stored) + u'\n';
            continue;
        }
        int error = 0;
        if (std::strcmp(header->compress_method, LHA_COMPRESS_TYPE_DIR) == 0) {
            error = makeFolders(destination, *parts);
        } else {
            error = makeFolders(destination, parts->mid(0, parts->size() - 1));
            if (!error)
                error = extractFile(reader, *header, destination + u'/' + parts->join(u'/'));
        }
        if (error && !result.error)
            result.error = error;
        result.output
            += (error ? QStringLiteral("failed: ") : QStringLiteral("extracted: ")) + parts->join(u'/') + u'\n';
    }
    // Nothing readable at all: not an LZH archive, or a damaged one.
    if (entries == 0 && !result.error)
        result.error = EIO;
    lha_reader_free(reader);
    lha_input_stream_free(stream);
    return result;
}
