/*
 * Checks that TemporaryFiles::removeAbandoned() deletes what a dead writer left in a folder and
 * spares the rest. A forked child is killed in the middle of an AtomicFileSaver save to leave a
 * real temporary file. Made-up names are added beside it, and the listing after the call is
 * compared with the names expected to stay.
 */
#include "platform/ports/TemporaryFiles.h"
#include "platform/ports/AtomicFileSaver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The 22nd field of /proc/PID/stat as text, empty when the file cannot be opened. The program's
// name in parentheses may itself hold blanks and parentheses, so counting starts after the last
// ')': the state is item 0, the start time item 19.
QByteArray startTimeOf(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ').value(19);
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A writer killed in the middle of a save, by the file size limit the kernel enforces: its temporary file stays.
void saveKilledPartWay(const QString &path)
{
    const QByteArray bytes(1 << 20, 'x');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The 1 MiB write passes this 64 KiB limit, which raises SIGXFSZ. The limit is set in the
        // child, so the test itself goes on without it.
        const rlimit limit { 64 * 1024, 64 * 1024 };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_DFL);
        AtomicFileSaver().replaceFile(path, bytes, NewFileMode::Private);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
}

TEST(TemporaryFilesTest, AStartRemovesTheFilesOfAKilledWriterAndNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    const QByteArray ownStart = startTimeOf(::getpid());
    const QByteArray initStart = startTimeOf(1);
    ASSERT_FALSE(ownStart.isEmpty());

    QFile::remove(folder + QStringLiteral("TAVISUP.INI"));
    saveKilledPartWay(folder + QStringLiteral("TAVISUP.INI"));
    const QStringList leftBehind = namesIn(folder);
    ASSERT_EQ(leftBehind.size(), 1);
    EXPECT_TRUE(leftBehind[0].startsWith(QStringLiteral(".tavisu-")));

    // A file stays while the process with its number and start time runs. The third name has this
    // process's number but a start time with a digit added, as if the number had been used again,
    // so it must go.
    const struct {
        QString name;
        bool kept;
    } others[] = {
        { QStringLiteral(".tavisu-%1-%2-abc").arg(::getpid()).arg(QString::fromLatin1(ownStart)),
          true }, // hers, running
        { QStringLiteral(".tavisu-1-%1-abc").arg(QString::fromLatin1(initStart)), true }, // a running process's
        { QStringLiteral(".tavisu-%1-%2-abc").arg(::getpid()).arg(QString::fromLatin1(ownStart) + u'1'), false },
        { QStringLiteral(".tavisu-notes"), true },
        { QStringLiteral(".tavisu-1-2-abc.bak"), true },
        { QStringLiteral("tavisu-1-2-abc"), true },
        { QStringLiteral(".TAVISUP.INI.12345-xyz"), true },
        { QStringLiteral("PST1.INI"), true },
    };
    for (const auto &other : others) {
        QFile file(folder + other.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder named like one of her files is not one.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral(".tavisu-99999999-1-abc")));

    TemporaryFiles::removeAbandoned(folder);

    // The killed writer's file is not in this list, so it must be gone too.
    QStringList expected { QStringLiteral(".tavisu-99999999-1-abc") };
    for (const auto &other : others) {
        if (other.kept)
            expected.append(other.name);
    }
    expected.sort();
    EXPECT_EQ(namesIn(folder), expected);
}

} // namespace
