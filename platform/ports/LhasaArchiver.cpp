#include "LhasaArchiver.h"

#include "LateLibrary.h"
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
#include <unistd.h>

namespace {

// The functions of liblhasa that extracting calls, from the library opened at the first extraction.
struct Lhasa {
    decltype(lha_input_stream_from) *inputStreamFrom;
    decltype(lha_input_stream_free) *inputStreamFree;
    decltype(lha_reader_new) *readerNew;
    decltype(lha_reader_set_dir_policy) *readerSetDirPolicy;
    decltype(lha_reader_next_file) *readerNextFile;
    decltype(lha_reader_extract) *readerExtract;
    decltype(lha_reader_free) *readerFree;
};

// Null when the library or one of its functions cannot be found.
const Lhasa *lhasa()
{
    static LateLibrary library("lhasa", 0);
    static const Lhasa functions {
        library.symbol<decltype(lha_input_stream_from)>("lha_input_stream_from"),
        library.symbol<decltype(lha_input_stream_free)>("lha_input_stream_free"),
        library.symbol<decltype(lha_reader_new)>("lha_reader_new"),
        library.symbol<decltype(lha_reader_set_dir_policy)>("lha_reader_set_dir_policy"),
        library.symbol<decltype(lha_reader_next_file)>("lha_reader_next_file"),
        library.symbol<decltype(lha_reader_extract)>("lha_reader_extract"),
        library.symbol<decltype(lha_reader_free)>("lha_reader_free"),
    };
    return library.foundAll() ? &functions : nullptr;
}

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

// True when the file written holds as many bytes as the header gives. liblhasa does not check the closing of its
// output, so a write that failed there goes unnoticed but leaves the file short. A Mac archiver's entry may lose
// the MacBinary header that liblhasa strips off.
bool cameOutWhole(const QByteArray &path, const LHAFileHeader &header)
{
    struct stat written { };
    if (::stat(path.constData(), &written) != 0)
        return false;
    const auto size = static_cast<std::size_t>(written.st_size);
    return header.os_type == LHA_OS_TYPE_MACOS ? size <= header.length : size == header.length;
}

// Extracts the current entry to a temporary file beside `target` and puts it in place only when it came out
// whole, so a damaged entry never replaces a good file. Returns 0 or the errno.
int extractFile(const Lhasa &library, LHAReader *reader, const LHAFileHeader &header, std::optional<quint64> wideLength,
                const QString &target)
{
    // liblhasa takes a size past 4 GiB modulo 2^32 and would write out only that much.
    if (wideLength && *wideLength != header.length)
        return EFBIG;
    QByteArray temporary;
    const int descriptor = TemporaryFiles::create(QFile::encodeName(QFileInfo(target).path() + u'/'), 0600, temporary);
    if (descriptor < 0)
        return errno;
    ::close(descriptor);
    errno = 0;
    if (!library.readerExtract(reader, temporary.data(), nullptr, nullptr)) {
        const int error = errno ? errno : EIO;
        ::unlink(temporary.constData());
        return error;
    }
    if (!cameOutWhole(temporary, header)) {
        ::unlink(temporary.constData());
        return EIO;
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
    const ArchiverCommand parsed = parse(commandLine);
    if (parsed.command.compare(u"x", Qt::CaseInsensitive) != 0) {
        result.error = EINVAL;
        return result;
    }
    const Lhasa *library = lhasa();
    if (!library) {
        result.error = ELIBACC;
        return result;
    }
    QString destination
        = QDir::cleanPath(parsed.destination.isEmpty() ? QFileInfo(parsed.archive).absolutePath() : parsed.destination);
    if (destination == u"/")
        destination.clear();
    QByteArray archivePath = QFile::encodeName(parsed.archive);
    errno = 0;
    LHAInputStream *stream = library->inputStreamFrom(archivePath.data());
    if (!stream) {
        result.error = errno ? errno : ENOENT;
        return result;
    }
    const bool absolute = destination.isEmpty() || destination.startsWith(u'/');
    result.error = makeFolders(absolute ? QString() : QStringLiteral("."), destination.split(u'/', Qt::SkipEmptyParts));
    if (result.error) {
        library->inputStreamFree(stream);
        return result;
    }
    LHAReader *reader = library->readerNew(stream);
    library->readerSetDirPolicy(reader, LHA_READER_DIR_PLAIN);
    int entries = 0;
    while (LHAFileHeader *header = library->readerNextFile(reader)) {
        ++entries;
        const std::optional<StoredHeader> stored = storedHeader(*header);
        const std::optional<QStringList> parts = safeParts(*header, stored);
        const bool folder = isDirectory(*header);
        if (!parts || (parts->isEmpty() && !folder) || header->symlink_target) {
            const QByteArray name
                = QByteArray(header->path ? header->path : "") + QByteArray(header->filename ? header->filename : "");
            result.output += QStringLiteral("skipped: ") + Cp932::decode(name) + u'\n';
            ++result.notExtracted;
            continue;
        }
        int error = 0;
        if (folder) {
            error = makeFolders(destination, *parts);
        } else {
            error = makeFolders(destination, parts->mid(0, parts->size() - 1));
            if (!error)
                error = extractFile(*library, reader, *header, stored ? stored->wideLength : std::nullopt,
                                    destination + u'/' + parts->join(u'/'));
        }
        if (error) {
            ++result.notExtracted;
            if (!result.error)
                result.error = error;
        }
        result.output
            += (error ? QStringLiteral("failed: ") : QStringLiteral("extracted: ")) + parts->join(u'/') + u'\n';
    }
    // Nothing readable at all: not an LZH archive, or a damaged one.
    if (entries == 0 && !result.error)
        result.error = EIO;
    library->readerFree(reader);
    library->inputStreamFree(stream);
    return result;
}
