/*
 * Runs the file saver against a real temporary folder and checks the result through the file
 * system itself: content, mode, inode, and what else lies in the folder. Each test prepares a
 * target, calls replaceFile and then compares the returned error with the state left on disk. The
 * helpers read and write files without the saver, so its work is judged from outside. The cases go
 * from a plain replacement through modes, read-only files, blocked paths and symbolic links to a
 * full disk, which needs root and a tmpfs mount.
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

// A file that cannot be opened gives "(missing)" rather than an empty array, so a lost file is not
// mistaken for an empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The function returns void because the ASSERT macros need that. A failed one leaves only this
// helper; the calling test is marked failed but goes on.
void setContent(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The mask keeps the permission, set-id and sticky bits and drops the file type: a regular file's
// 0100644 becomes 0644. EXPECT is used since ASSERT cannot return from a function with a value; if
// stat fails, the zeroed struct gives mode 0.
mode_t modeOf(const QString &path)
{
    struct stat status { };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

// Everything in the folder but the target: a temporary file left behind shows here.
QStringList othersIn(const QString &folder, const QString &target)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(target);
    return names;
}

// GoogleTest makes a new fixture for each test, so each starts with an empty folder, which is
// removed with its content afterwards.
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
    // The mask is fixed so that the shared mode does not depend on the environment: 0666 without
    // 022 is 0644. It belongs to the whole process, so the old value is kept to be put back.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(saver.replaceFile(m_dir.filePath(QStringLiteral("PST1.INI")), "a", NewFileMode::Shared).ok());
    ASSERT_TRUE(saver.replaceFile(path(), "b", NewFileMode::Private).ok());
    EXPECT_EQ(modeOf(m_dir.filePath(QStringLiteral("PST1.INI"))), mode_t(0644));
    EXPECT_EQ(modeOf(path()), mode_t(0600));

    // 0640 is neither the shared nor the private mode, so finding it after the save shows it was
    // taken from the old file and not from the argument.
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
    // A directory takes the target's name, so no file can be renamed over it. othersIn lists no
    // directories, so anything it returns here is a leftover file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("TAVISUP.INI")));
    EXPECT_FALSE(saver.replaceFile(path(), "new", NewFileMode::Shared).ok());
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_TRUE(othersIn(m_dir.path(), QStringLiteral("TAVISUP.INI")).isEmpty());

    const QString inMissing = m_dir.filePath(QStringLiteral("missing/DAY_MARK.DAT"));
    // The missing parent folder must be reported and not created.
    EXPECT_EQ(saver.replaceFile(inMissing, "new", NewFileMode::Shared).error, ENOENT);
    EXPECT_FALSE(QFile::exists(inMissing));
}

// A settings file kept with the user's other dotfiles: the link stays, the file it names gets the content, and the
// temporary file was made beside that file, on its file system.
TEST_F(AtomicFileSaverTest, ASymbolicLinkIsSavedThrough)
{
    const QString dotfiles = m_dir.filePath(QStringLiteral("dotfiles"));
    const QString data = m_dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(dotfiles) && QDir().mkpath(data));
    // Each case gives the text stored in the link and the file that should end up with the
    // content. The relative text is resolved from the data folder, where the link lies, and
    // "second" is itself a link, so that case takes two hops.
    const struct {
        const char *name;
        QString link; // as the link names its target
        QString target;
        bool targetExists;
    } cases[] = {
        { "absolute link", dotfiles + QStringLiteral("/tavisu.ini"), dotfiles + QStringLiteral("/tavisu.ini"), true },
        { "relative link", QStringLiteral("../dotfiles/tavisu.ini"), dotfiles + QStringLiteral("/tavisu.ini"), true },
        { "link to a link", data + QStringLiteral("/second"), dotfiles + QStringLiteral("/tavisu.ini"), true },
        { "link to a file not made yet", dotfiles + QStringLiteral("/new.ini"), dotfiles + QStringLiteral("/new.ini"),
          false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString link = data + QStringLiteral("/TAVISUP.INI");
        // QFile::remove takes away the link and not the file it names. Together with the lines
        // below it undoes the previous case, and "old" is written again so that finding "new"
        // proves this case's own save.
        QFile::remove(link);
        QFile::remove(dotfiles + QStringLiteral("/new.ini"));
        setContent(dotfiles + QStringLiteral("/tavisu.ini"), "old");
        QFile::remove(data + QStringLiteral("/second"));
        ASSERT_EQ(::symlink("../dotfiles/tavisu.ini", QFile::encodeName(data + QStringLiteral("/second")).constData()),
                  0);
        ASSERT_EQ(::symlink(QFile::encodeName(c.link).constData(), QFile::encodeName(link).constData()), 0);

        const SaveResult result = saver.replaceFile(link, "new", NewFileMode::Private);
        EXPECT_TRUE(result.ok());
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(contentOf(c.target), QByteArray("new"));
        // When the target is new.ini, the untouched tavisu.ini is its one neighbour; otherwise the
        // target is alone in the folder.
        EXPECT_EQ(othersIn(dotfiles, QFileInfo(c.target).fileName()),
                  c.targetExists ? QStringList() : QStringList { QStringLiteral("tavisu.ini") });
        EXPECT_EQ(othersIn(data, QStringLiteral("TAVISUP.INI")), QStringList { QStringLiteral("second") });
        struct stat target { };
        ASSERT_EQ(::stat(QFile::encodeName(c.target).constData(), &target), 0);
        // The reported inode must be that of the file behind the link, as it stands after the
        // replacement.
        EXPECT_EQ(result.written.inode, static_cast<quint64>(target.st_ino));
    }

    // A link that names itself never reaches a file, so following it must end with ELOOP and leave
    // the link in place.
    const QString loop = data + QStringLiteral("/LOOP.INI");
    ASSERT_EQ(::symlink("LOOP.INI", QFile::encodeName(loop).constData()), 0);
    EXPECT_EQ(saver.replaceFile(loop, "new", NewFileMode::Private).error, ELOOP);
    EXPECT_TRUE(QFileInfo(loop).isSymLink());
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
    // The old file takes 8 KiB of the 64 KiB, the filler takes what is left, and the 16 KiB of new
    // content then finds no room.
    const QByteArray old(8 * 1024, 'o');
    setContent(target, old);
    QFile filler(mountPoint + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    // QFile buffers its writes, so a full disk may show only at the flush; the loop stops when
    // either call fails.
    while (filler.write(QByteArray(4096, 'f')) > 0 && filler.flush()) { }
    filler.close();

    const SaveResult result = saver.replaceFile(target, QByteArray(16 * 1024, 'n'), NewFileMode::Private);
    EXPECT_EQ(result.error, ENOSPC);
    EXPECT_EQ(contentOf(target), old);
    EXPECT_EQ(othersIn(mountPoint, QStringLiteral("TAVISUP.INI")), QStringList { QStringLiteral("filler") });
    // The mount must go before the fixture removes its folder, as a busy mount point cannot be
    // deleted. The filler was closed above because an open file would make umount fail.
    ASSERT_EQ(::umount(QFile::encodeName(mountPoint).constData()), 0);
}

} // namespace
