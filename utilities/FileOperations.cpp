/*
 * Wraps the POSIX file calls so that each operation reports 0 or an errno instead of throwing or
 * showing anything. A copy goes to a temporary file in the target's folder and takes the target's
 * name only once it is complete; a move is that copy followed by removal of the source. Paths
 * arrive as QString and are encoded for the system at each call.
 */
#include "FileOperations.h"

#include "platform/ports/TemporaryFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileOperations {

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Compares device and inode, so two spellings of a path, or a link and its target, count as one
// file. If either lookup fails the answer is false, which lets a move to a new name go on.
bool sameFile(const QString &a, const QString &b)
{
    struct stat first { };
    struct stat second { };
    return ::stat(native(a).constData(), &first) == 0 && ::stat(native(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Copies everything from one descriptor to the other; 0 or the errno.
int copyContents(int from, int to)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // write may take fewer bytes than offered: of 65536 bytes it may take 40000, and the next
        // turn offers the other 25536.
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(to, buffer + written, static_cast<size_t>(got - written));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            written += put;
        }
    }
}

} // namespace

Facts examine(const QString &path)
{
    Facts facts;
    struct stat info { };
    // lstat looks at the name itself, so a dangling link counts as existing.
    if (::lstat(native(path).constData(), &info) != 0) {
        if (errno != ENOENT)
            facts.error = errno;
        return facts;
    }
    facts.exists = true;
    // Worked out before `info` is replaced by the link's target below. Only the owner's write bit
    // counts: mode 0444 is read-only, 0644 is not.
    facts.readOnly = !S_ISLNK(info.st_mode) && !(info.st_mode & S_IWUSR);
    struct stat target { };
    // For a dangling link this fails, and the link's own size and time stay.
    if (::stat(native(path).constData(), &target) == 0)
        info = target;
    facts.size = info.st_size;
    facts.modified = QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec);
    return facts;
}

int remove(const QString &path)
{
    return ::unlink(native(path).constData()) == 0 ? 0 : errno;
}

int copy(const QString &from, const QString &to)
{
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before the
    // check for a regular file can refuse it.
    const int source = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (source < 0)
        return errno;
    struct stat info { };
    if (::fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : (errno ? errno : EINVAL);
        ::close(source);
        return error;
    }
    QByteArray temporary;
    // The folder part keeps its slash: "/a/b.txt" gives "/a/". Rename can't cross file systems, so
    // the temporary file has to be in the target's folder.
    const int target = TemporaryFiles::create(native(to.left(to.lastIndexOf(u'/') + 1)), 0600, temporary);
    if (target < 0) {
        const int error = errno;
        ::close(source);
        return error;
    }
    int error = copyContents(source, target);
    // The times are set after the contents, as each write would change the modification time
    // again.
    if (!error) {
        ::fchmod(target, info.st_mode & 07777);
        const struct timespec times[2] = { info.st_atim, info.st_mtim };
        ::futimens(target, times);
    }
    // close can report a write that failed late; an earlier error is kept in preference.
    if (::close(target) != 0 && !error)
        error = errno;
    ::close(source);
    if (!error && ::rename(temporary.constData(), native(to).constData()) != 0)
        error = errno;
    if (error)
        ::unlink(temporary.constData());
    return error;
}

int move(const QString &from, const QString &to)
{
    // Without this check a file copied onto itself would then be removed as its own source.
    if (sameFile(from, to))
        return 0;
    if (const int error = copy(from, to))
        return error;
    // Reached only after a complete copy. If the removal fails, its errno is returned and both
    // files remain.
    return remove(from);
}

int makeFolder(const QString &path)
{
    if (::mkdir(native(path).constData(), 0777) == 0)
        return 0;
    // The name is taken: a folder, or a link to one, is success, and anything else is ENOTDIR.
    if (errno != EEXIST)
        return errno;
    struct stat info { };
    return ::stat(native(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

bool isTemporaryName(const QString &fileName)
{
    return TemporaryFiles::isTemporaryName(fileName);
}

} // namespace FileOperations
