/*
 * Puts the writing process's id and start time into each temporary file's name, and later deletes
 * the files whose writer is gone. ownRun() supplies that part of the name to create();
 * removeAbandoned() takes it out again with temporaryName() and checks it against the process
 * table through writerRuns(). The prefix, the pattern and the name built in create() must change
 * together.
 */
#include "TemporaryFiles.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char prefix[] = ".tavisu-";

// Field 22 of /proc/<pid>/stat, read after the command name, which may hold blanks and parentheses.
std::optional<QByteArray> startTimeOf(const QByteArray &pid)
{
    QFile stat(QStringLiteral("/proc/") + QString::fromLatin1(pid) + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The text after the last ')' and its blank begins with field 3, so field 22 has index 22 - 3
    // = 19 and at least 20 pieces are needed.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int startTimeAfterName = 22 - 3;
    if (fields.size() <= startTimeAfterName)
        return std::nullopt;
    return fields[startTimeAfterName];
}

// This process's part of every name; nullopt when the process table cannot be read. Taken again in a child
// process, which has an id of its own.
std::optional<QByteArray> ownRun()
{
    static pid_t cachedFor = 0;
    static std::optional<QByteArray> run;
    const pid_t pid = ::getpid();
    // A forked child inherits both statics, but its id differs from cachedFor, so it looks up its
    // own start time.
    if (cachedFor != pid) {
        cachedFor = pid;
        const QByteArray id = QByteArray::number(pid);
        const std::optional<QByteArray> start = startTimeOf(id);
        run = start ? std::optional(id + '-' + *start) : std::nullopt;
    }
    return run;
}

bool writerRuns(const QByteArray &pid, const QByteArray &start)
{
    // An ended process has no stat file, and a later one with the same id has another start time;
    // both give false.
    const std::optional<QByteArray> now = startTimeOf(pid);
    return now && *now == start;
}

// Her temporary file's name; the writer's process id and start time are its first two captures.
const QRegularExpression &temporaryName()
{
    static const QRegularExpression name(QStringLiteral("^\\.tavisu-([0-9]+)-([0-9]+)-[0-9a-z]+$"));
    return name;
}

} // namespace

namespace TemporaryFiles {

int create(const QByteArray &folder, mode_t mode, QByteArray &path)
{
    static std::minstd_rand generator(std::random_device {}());
    const QByteArray run = ownRun().value_or(QByteArray::number(::getpid()) + "-0");
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + prefix + run + '-' + QByteArray::number(static_cast<unsigned>(generator()), 36);
        // O_EXCL fails with EEXIST on a name already taken, the one error worth another random
        // number.
        const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

bool isTemporaryName(const QString &fileName)
{
    return temporaryName().match(fileName).hasMatch();
}

void removeAbandoned(const QString &folder)
{
    // Without the process table writerRuns() would call every writer gone, and files still being
    // written would be deleted.
    if (!ownRun())
        return;
    const QRegularExpression &name = temporaryName();
    const QByteArray directory = QFile::encodeName(folder);
    DIR *entries = ::opendir(directory.constData());
    if (!entries)
        return;
    const int descriptor = ::dirfd(entries);
    while (const dirent *entry = ::readdir(entries)) {
        if (std::strncmp(entry->d_name, prefix, sizeof prefix - 1) != 0)
            continue;
        const QRegularExpressionMatch match = name.match(QString::fromLatin1(entry->d_name));
        if (!match.hasMatch())
            continue;
        struct stat status { };
        // A symbolic link is judged itself, not its target, and is skipped as no regular file.
        if (::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != ::getuid())
            continue;
        if (!writerRuns(match.captured(1).toLatin1(), match.captured(2).toLatin1()))
            ::unlinkat(descriptor, entry->d_name, 0);
    }
    ::closedir(entries);
}

} // namespace TemporaryFiles
