#include "AtomicFileSaver.h"

#include "TemporaryFiles.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int descriptor, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Opens a new temporary file beside the target: with the old file's mode when there is one, else as `mode` asks.
int createTemporary(const QByteArray &target, const std::optional<mode_t> &oldMode, NewFileMode mode,
                    QByteArray &temporary)
{
    const int descriptor = TemporaryFiles::create(target.left(target.lastIndexOf('/') + 1),
                                                  mode == NewFileMode::Private ? 0600 : 0666, temporary);
    if (descriptor >= 0 && oldMode && ::fchmod(descriptor, *oldMode) != 0) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(temporary.constData());
        errno = error;
        return -1;
    }
    return descriptor;
}

FileStamp stampOf(const struct stat &status)
{
    return { true,
             static_cast<quint64>(status.st_dev),
             static_cast<quint64>(status.st_ino),
             static_cast<qint64>(status.st_size),
             static_cast<qint64>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
             static_cast<qint64>(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec };
}

// The file a save replaces: a symbolic link is followed to its target, even one that does not exist yet, so that
// the link stays and the file it names gets the new content. Nullopt for a loop of links.
std::optional<QByteArray> linkTarget(QByteArray path)
{
    for (int depth = 0; depth < 40; ++depth) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), buffer, sizeof buffer);
        if (length < 0)
            return path;
        const QByteArray link(buffer, length);
        path = link.startsWith('/') ? link : path.left(path.lastIndexOf('/') + 1) + link;
    }
    return std::nullopt;
}

} // namespace

FileStamp fileStampOf(const QString &path)
{
    struct stat status { };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? stampOf(status) : FileStamp {};
}

FileStamp fileStampOf(int descriptor)
{
    struct stat status { };
    return ::fstat(descriptor, &status) == 0 ? stampOf(status) : FileStamp {};
}

SaveResult AtomicFileSaver::replaceFile(const QString &path, const QByteArray &bytes, NewFileMode mode)
{
    const std::optional<QByteArray> resolved = linkTarget(QFile::encodeName(path));
    if (!resolved)
        return { ELOOP };
    const QByteArray &target = *resolved;
    std::optional<mode_t> oldMode;
    struct stat status { };
    if (::stat(target.constData(), &status) == 0) {
        // A rename would replace the file whatever its mode: a file its owner may not write is left alone.
        if (S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) == 0)
            return { EACCES };
        oldMode = status.st_mode & 07777;
    }

    QByteArray temporary;
    const int descriptor = createTemporary(target, oldMode, mode, temporary);
    if (descriptor < 0)
        return { errno };
    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    int error = written ? 0 : errno;
    FileStamp stamp = fileStampOf(descriptor);
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return { error };
    }
    // The rename changed the file's status time; taken again unless another file took its place meanwhile.
    struct stat renamed { };
    if (::stat(target.constData(), &renamed) == 0 && static_cast<quint64>(renamed.st_ino) == stamp.inode
        && static_cast<quint64>(renamed.st_dev) == stamp.device)
        stamp = stampOf(renamed);
    return { 0, stamp };
}
