#include "LhasaArchiver.h"

#include "FolderBelow.h"
#include "TemporaryFiles.h"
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
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The archiver's own command line, "x archive destination", which is not split like a program's (see parse).
struct ArchiverCommand {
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
ArchiverCommand parse(const QString &line)
{
    ArchiverCommand parsed;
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

quint64 quad(const uint8_t *bytes)
{
    quint64 value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

struct StoredHeader {
    QByteArray directory;
    QByteArray name;
    // The size of a file past 4 GiB, which liblhasa does not read and takes modulo 2^32.
    std::optional<quint64> wideLength;
};

// The entry's name as the archive stores it. liblhasa's own path and file name are not used: it turns every "\"
// into a separator, also the second byte of a Shift-JIS character such as "表" or "ソ".
std::optional<StoredHeader> storedHeader(const LHAFileHeader &header)
{
    const uint8_t *raw = header.raw_data;
    const std::size_t length = header.raw_data_len;
    if (!raw || length < 24)
        return std::nullopt;
    const int level = raw[20];
    StoredHeader stored;
    std::size_t sizeAt = 0;
    if (level == 0 || level == 1) {
        const std::size_t nameLength = raw[21];
        if (22 + nameLength > length)
            return std::nullopt;
        stored.name = QByteArray(reinterpret_cast<const char *>(raw + 22), static_cast<qsizetype>(nameLength));
        // Some archivers keep a comment in the name field, after a NUL.
        if (const qsizetype end = stored.name.indexOf('\0'); end >= 0)
            stored.name.truncate(end);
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
        else if (raw[start] == 0x42 && data.size() >= 16)
            stored.wideLength = quad(raw + start + 1 + 8);
        sizeAt = start + size - 2;
    }
    return stored;
}

bool isSeparator(unsigned char byte)
{
    return byte == '\\' || byte == '/' || byte == 0xFF;
}

// The second byte of a double-byte character: 0x40–0x7E and 0x80–0xFC.
bool isTrailByte(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Splits at "\", "/" and 0xFF, never inside a double-byte character, and drops the empty parts that doubled,
// leading or trailing separators leave. A lead byte not followed by a second byte stands alone, so that the
// separator after it still splits.
QList<QByteArray> splitStored(const QByteArray &bytes)
{
    QList<QByteArray> parts;
    QByteArray part;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (Cp932::isLeadByte(byte) && i + 1 < bytes.size() && isTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
            part += bytes.mid(i, 2);
            ++i;
        } else if (isSeparator(byte)) {
            if (!part.isEmpty())
                parts.append(part);
            part.clear();
        } else {
            part += static_cast<char>(byte);
        }
    }
    if (!part.isEmpty())
        parts.append(part);
    return parts;
}

bool isDirectory(const LHAFileHeader &header)
{
    return std::strcmp(header.compress_method, LHA_COMPRESS_TYPE_DIR) == 0;
}

// The entry's path below the destination as decoded parts; nullopt for a name that names a drive, climbs out with
// ".." or holds a character no file name can. A name stored from the root lands below the destination all the
// same; a Mac archiver's "<FF>volume<FF>folder…" also loses its volume.
std::optional<QStringList> safeParts(const LHAFileHeader &header, const std::optional<StoredHeader> &stored)
{
    QList<QByteArray> raw;
    bool fromRoot = false;
    if (stored) {
        raw = splitStored(stored->directory) + splitStored(stored->name);
        const QByteArray &first = stored->directory.isEmpty() ? stored->name : stored->directory;
        fromRoot = !first.isEmpty() && isSeparator(static_cast<unsigned char>(first.front()));
    } else {
        const QByteArray whole
            = QByteArray(header.path ? header.path : "") + QByteArray(header.filename ? header.filename : "");
        raw = splitStored(whole);
        fromRoot = whole.startsWith('/');
    }
    if (fromRoot && header.os_type == LHA_OS_TYPE_MACOS && !raw.isEmpty() && (raw.size() > 1 || isDirectory(header)))
        raw.removeFirst();
    QStringList parts;
    for (const QByteArray &part : raw) {
        if (part == ".")
            continue;
        const QString decoded = Cp932::decode(part);
        if (decoded == u".." || decoded.contains(QChar(0)) || (parts.isEmpty() && decoded.endsWith(u':')))
            return std::nullopt;
        parts << decoded;
    }
    return parts;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// True when the file written holds as many bytes as the header gives. liblhasa does not check the closing of its
// output, so a write that failed there goes unnoticed but leaves the file short. A Mac archiver's entry may lose
// the MacBinary header that liblhasa strips off.
bool cameOutWhole(int folder, const QByteArray &name, const LHAFileHeader &header)
{
    struct stat written { };
    if (::fstatat(folder, name.constData(), &written, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    const auto size = static_cast<std::size_t>(written.st_size);
    return header.os_type == LHA_OS_TYPE_MACOS ? size <= header.length : size == header.length;
}

bool roomFor(int folder, quint64 bytes)
{
    struct statvfs space { };
    return ::fstatvfs(folder, &space) != 0 || quint64(space.f_bavail) * space.f_frsize >= bytes;
}

// Extracts the current entry to a temporary file in `folder` and renames it to `name` only when it came out
// whole, so a damaged entry never replaces a good file; a link standing at `name` is replaced, never followed.
// liblhasa opens its output by path: the path goes through this process's descriptor of the folder, so no link
// on the way is looked up again. Returns 0, the errno, or EBADMSG for data that fails its check sum.
int extractFile(LHAReader *reader, const LHAFileHeader &header, quint64 length, int folder, const QByteArray &name)
{
    // liblhasa takes a size past 4 GiB modulo 2^32 and would write out only that much.
    if (length != header.length)
        return EFBIG;
    if (!roomFor(folder, length))
        return ENOSPC;
    const QByteArray folderPath = "/proc/self/fd/" + QByteArray::number(folder) + '/';
    QByteArray temporary;
    const int descriptor = TemporaryFiles::create(folderPath, 0600, temporary);
    if (descriptor < 0)
        return errno;
    ::close(descriptor);
    const QByteArray temporaryName = temporary.mid(folderPath.size());
    const auto fail = [&](int error) {
        ::unlinkat(folder, temporaryName.constData(), 0);
        return error;
    };
    errno = 0;
    if (!lha_reader_extract(reader, temporary.data(), nullptr, nullptr))
        return fail(errno ? errno : EBADMSG);
    if (!cameOutWhole(folder, temporaryName, header))
        return fail(errno == ENOSPC || errno == EDQUOT ? errno : EIO);
    // Permission bits as the archive gives them (only the plain ones) or as for any new file.
    const bool unixPermissions = LHA_FILE_HAVE_EXTRA(&header, LHA_FILE_UNIX_PERMS);
    const mode_t permissions = (unixPermissions ? (header.unix_perms & 0777) : 0666) & ~currentUmask();
    if (::fchmodat(folder, temporaryName.constData(), permissions, 0) != 0)
        return fail(errno);
    if (::renameat(folder, temporaryName.constData(), folder, name.constData()) != 0)
        return fail(errno);
    return 0;
}

// Whether an archive without a readable entry is a well-formed empty one: its end mark where the first header
// would be.
ArchiveContent contentWithoutEntries(const QString &archive)
{
    QFile file(archive);
    char first = 1;
    return file.open(QIODevice::ReadOnly) && file.getChar(&first) && first == 0 ? ArchiveContent::Nothing
                                                                                : ArchiveContent::NotAnArchive;
}

QDateTime modifiedTime(const LHAFileHeader &header)
{
    return header.timestamp ? QDateTime::fromSecsSinceEpoch(header.timestamp) : QDateTime();
}

// One entry below the destination: made as a folder, or asked about and extracted as a file. Returns 0 or the
// errno; `replace` is the user's answer when a file of its name was there.
int putEntry(LHAReader *reader, const LHAFileHeader &header, const std::optional<StoredHeader> &stored,
             const QStringList &parts, FolderBelow &destination, const QString &destinationPath,
             const ReplaceQuestion &askReplace, ReplaceAnswer &replace)
{
    const bool folder = isDirectory(header);
    int error = 0;
    const int parent = destination.openFolder(folder ? parts : parts.mid(0, parts.size() - 1), error);
    if (parent < 0)
        return error;
    const QByteArray name = QFile::encodeName(parts.isEmpty() ? QString() : parts.back());
    struct stat existing { };
    replace = ReplaceAnswer::Replace;
    // The size the entry claims, past 4 GiB included.
    const quint64 length = stored && stored->wideLength ? *stored->wideLength : header.length;
    if (!folder && askReplace && ::fstatat(parent, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        replace = askReplace({ parts.join(u'/'), static_cast<qint64>(length), modifiedTime(header),
                               QDir(destinationPath).filePath(parts.join(u'/')) });
    }
    if (!folder && replace == ReplaceAnswer::Replace)
        error = extractFile(reader, header, length, parent, name);
    ::close(parent);
    return error;
}

} // namespace

ArchiverResult LhasaArchiver::lha(const QString &commandLine, const ReplaceQuestion &askReplace)
{
    ArchiverResult result;
    const ArchiverCommand parsed = parse(commandLine);
    if (parsed.command.compare(u"x", Qt::CaseInsensitive) != 0) {
        result.error = EINVAL;
        return result;
    }
    const QString destinationPath
        = QDir::cleanPath(parsed.destination.isEmpty() ? QFileInfo(parsed.archive).absolutePath() : parsed.destination);
    QByteArray archivePath = QFile::encodeName(parsed.archive);
    errno = 0;
    LHAInputStream *stream = lha_input_stream_from(archivePath.data());
    if (!stream) {
        result.error = errno ? errno : ENOENT;
        return result;
    }
    FolderBelow destination;
    result.error = destination.open(destinationPath);
    if (result.error) {
        destination.removeEmptyMade();
        lha_input_stream_free(stream);
        return result;
    }
    LHAReader *reader = lha_reader_new(stream);
    lha_reader_set_dir_policy(reader, LHA_READER_DIR_PLAIN);
    int entries = 0;
    int extracted = 0;
    while (LHAFileHeader *header = lha_reader_next_file(reader)) {
        ++entries;
        const std::optional<StoredHeader> stored = storedHeader(*header);
        const std::optional<QStringList> parts = safeParts(*header, stored);
        if (!parts || (parts->isEmpty() && !isDirectory(*header)) || header->symlink_target) {
            const QByteArray name
                = QByteArray(header->path ? header->path : "") + QByteArray(header->filename ? header->filename : "");
            result.output += QStringLiteral("skipped: ") + Cp932::decode(name) + u'\n';
            ++result.notExtracted;
            continue;
        }
        ReplaceAnswer replace = ReplaceAnswer::Replace;
        const int error = putEntry(reader, *header, stored, *parts, destination, destinationPath, askReplace, replace);
        const QString name = parts->join(u'/');
        if (replace == ReplaceAnswer::StopAll)
            break;
        if (replace == ReplaceAnswer::Pass) {
            result.output += QStringLiteral("passed: ") + name + u'\n';
            ++result.passed;
        } else if (error == ELOOP || error == EFBIG) {
            // A link below the destination stands where a folder of the entry goes, or the entry is past 4 GiB.
            result.output += QStringLiteral("skipped: ") + name + u'\n';
            ++result.notExtracted;
        } else if (error == EBADMSG) {
            result.output += QStringLiteral("damaged: ") + name + u'\n';
            ++result.damaged;
        } else if (error) {
            result.output += QStringLiteral("failed: ") + name + u'\n';
            ++result.notExtracted;
            if (!result.error)
                result.error = error;
        } else {
            result.output += QStringLiteral("extracted: ") + name + u'\n';
            ++extracted;
        }
    }
    if (entries == 0)
        result.content = contentWithoutEntries(parsed.archive);
    // What a failed extraction made and left empty goes again.
    if (result.error || result.damaged > 0 || extracted == 0)
        destination.removeEmptyMade();
    lha_reader_free(reader);
    lha_input_stream_free(stream);
    return result;
}
