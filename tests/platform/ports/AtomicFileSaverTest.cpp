/*
 * Replaces real files in a temporary folder and checks the outcome on disk: content, permission
 * bits, error number and what else lies in the folder. After a refused or failed replacement the
 * old file must be unchanged, and no temporary file may remain. The full-disk case mounts a small
 * file system of its own and is skipped where that is not possible.
 */
#include "platform/ports/AtomicFileSaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The marker keeps a file that cannot be opened apart from an empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A failed ASSERT leaves only this helper, not the test that called it, and it needs a function
// returning void.
void setContent(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky, so
// the result compares directly with values such as 0644.
mode_t modeOf(const QString &path)
{
    struct stat status { };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

// Everything in the folder but the target: a temporary file left behind shows here.
QStringList othersIn(const QString &folder, const QString &target)
{
    // Hidden files are listed too, since a temporary file may have a name that starts with a dot.
    // Folders are not, so a folder in the target's place does not count.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(target);
    return names;
}

class AtomicFileSaverTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path() const { return m_dir.filePath(QStringLiteral("TAVISUP.INI")); }

    QTemporaryDir m_dir;
    AtomicFileSaver saver;
};

TEST_F(AtomicFileSaverTest, ReplacesTheFileAndLeavesNothingElse)
{
    setContent(path(), "old");
    EXPECT_TRUE(saver.replaceFile(path(), "new content", NewFileMode::Shared).ok());
    EXPECT_EQ(contentOf(path()), QByteArray("new content"));
    EXPECT_TRUE(othersIn(m_dir.path(), QStringLiteral("TAVISUP.INI")).isEmpty());
}

TEST_F(AtomicFileSaverTest, NewFilesTakeTheModeAskedForAndOldFilesKeepTheirs)
{
    // The umask decides the mode of a new shared file: 0666 without 022 is 0644. It belongs to the
    // whole process, so the old one is put back at the end.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(saver.replaceFile(m_dir.filePath(QStringLiteral("PST1.INI")), "a", NewFileMode::Shared).ok());
    ASSERT_TRUE(saver.replaceFile(path(), "b", NewFileMode::Private).ok());
    EXPECT_EQ(modeOf(m_dir.filePath(QStringLiteral("PST1.INI"))), mode_t(0644));
    EXPECT_EQ(modeOf(path()), mode_t(0600));

    // 0640 is neither of the modes for new files, so finding it again shows that it was taken from
    // the old file and that `Private` did not apply.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0640), 0);
    ASSERT_TRUE(saver.replaceFile(path(), "c", NewFileMode::Private).ok());
    EXPECT_EQ(modeOf(path()), mode_t(0640));
    ::umask(mask);
}

// The rename would replace a read-only file whatever its mode, even as root: the saver leaves it alone.
TEST_F(AtomicFileSaverTest, AFileItsOwnerMayNotWriteIsLeftAlone)
{
    setContent(path(), "protected");
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0444), 0);
    EXPECT_EQ(saver.replaceFile(path(), "new", NewFileMode::Private).error, EACCES);
    EXPECT_EQ(contentOf(path()), QByteArray("protected"));
    EXPECT_EQ(modeOf(path()), mode_t(0444));
    EXPECT_TRUE(othersIn(m_dir.path(), QStringLiteral("TAVISUP.INI")).isEmpty());
}

TEST_F(AtomicFileSaverTest, AFolderInTheWayOrAMissingFolderIsAnError)
{
    // A folder bearing the target's name cannot be replaced by a file, so the failure comes
    // although the surrounding folder is writable.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("TAVISUP.INI")));
    EXPECT_FALSE(saver.replaceFile(path(), "new", NewFileMode::Shared).ok());
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_TRUE(othersIn(m_dir.path(), QStringLiteral("TAVISUP.INI")).isEmpty());

    const QString inMissing = m_dir.filePath(QStringLiteral("missing/DAY_MARK.DAT"));
    EXPECT_EQ(saver.replaceFile(inMissing, "new", NewFileMode::Shared).error, ENOENT);
    EXPECT_FALSE(QFile::exists(inMissing));
}

// A real full file system: the write fails part way, and the old file must survive it whole.
TEST_F(AtomicFileSaverTest, AFullDiskKeepsTheOldFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString mountPoint = m_dir.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs mount here";
    const QString target = mountPoint + QStringLiteral("/TAVISUP.INI");
    // Written before the disk is filled, so that there is an old file to lose.
    const QByteArray old(8 * 1024, 'o');
    setContent(target, old);
    QFile filler(mountPoint + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    // QFile buffers its writes, so a full disk may show only at the flush; the loop ends when
    // either of the two fails.
    while (filler.write(QByteArray(4096, 'f')) > 0 && filler.flush()) { }
    filler.close();

    // 16 KiB cannot fit beside the filler, and the old 8 KiB must not be given up to make room.
    const SaveResult result = saver.replaceFile(target, QByteArray(16 * 1024, 'n'), NewFileMode::Private);
    EXPECT_EQ(result.error, ENOSPC);
    EXPECT_EQ(contentOf(target), old);
    EXPECT_EQ(othersIn(mountPoint, QStringLiteral("TAVISUP.INI")), QStringList { QStringLiteral("filler") });
    // The temporary folder can be removed only after the file system inside it is unmounted.
    ASSERT_EQ(::umount(QFile::encodeName(mountPoint).constData()), 0);
}

} // namespace
