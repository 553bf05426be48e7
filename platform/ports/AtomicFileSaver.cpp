#include "AtomicFileSaver.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name beside the target that no other file has; the leading dot keeps it out of folder listings.
QByteArray temporaryName(const QByteArray &target, int attempt)
{
    static std::minstd_rand generator(std::random_device {}());
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + '.' + target.mid(slash + 1) + '.' + QByteArray::number(::getpid()) + '-'
        + QByteArray::number(static_cast<unsigned>(generator()) + static_cast<unsigned>(attempt), 36);
}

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

// Opens a new temporary file: with the old file's mode when there is one, else as `mode` asks.
int createTemporary(const QByteArray &target, const std::optional<mode_t> &oldMode, NewFileMode mode,
                    QByteArray &temporary)
{
    const mode_t createMode = mode == NewFileMode::Private ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryName(target, attempt);
        const int descriptor = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (descriptor >= 0) {
            if (oldMode && ::fchmod(descriptor, *oldMode) != 0) {
                const int error = errno;
                ::close(descriptor);
                ::unlink(temporary.constData());
                errno = error;
                return -1;
            }
            return descriptor;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

} // namespace

SaveResult AtomicFileSaver::replaceFile(const QString &path, const QByteArray &bytes, NewFileMode mode)
{
    const QByteArray target = QFile::encodeName(path);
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
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.constData());
    return { error };
}
