/*
 * Runs LhasaArchiver on small archives built with LzhFixture and checks both the files on disk and
 * the returned ArchiverResult. A typical test writes an archive into a temporary folder, passes
 * lha() the line "x archive destination" and a callback for files already there, then lists and
 * reads the destination. The result keeps outcomes apart: an errno value in error, the kind of
 * archive in content, and counts in damaged, notExtracted and passed. Two tests change the process
 * or the system, by a file size limit and a mount, and undo that through objects leaving scope.
 */
#include "platform/ports/LhasaArchiver.h"
#include "LzhFixture.h"
#include "platform/text/Cp932.h"
#include "tests/platform/QtPrinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Entry names go into the fixture as raw bytes, so Japanese literals are turned from UTF-8 into
// CP932 here first.
QByteArray sjis(const char *utf8)
{
    return Cp932::encodeLossy(QString::fromUtf8(utf8));
}

QByteArray readFile(const QString &path)
{
    // A file that cannot be opened gives the text "<missing>" rather than an empty array, so a
    // comparison tells an absent file from an empty one. The "stop all" case below expects exactly
    // this text for d.txt.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file below `root`, as paths relative to it, sorted.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    // Hidden files are listed too, so leftovers with a leading dot would show up. Folders are not
    // listed, which is why tests that care about empty folders check them separately. Links to
    // folders are not descended into, as FollowSymlinks is not given.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting lets the tests compare whole lists.
    files.sort();
    return files;
}

// googletest makes a new object of this class for each test, so each starts with an empty folder,
// which QTemporaryDir removes at the end.
class LhasaArchiverTest : public ::testing::Test {
protected:
    QTemporaryDir directory;
    LhasaArchiver archiver;

    QString path(const QString &name) const { return directory.filePath(name); }
};

} // namespace

TEST_F(LhasaArchiverTest, ExtractsStoredAndCompressedEntriesUnderTheirShiftJisNames)
{
    const QByteArray text = "first line\r\nsecond line\r\n";
    // Three runs of one byte, 73,500 bytes in all. LzhFixture::lh5 puts one run of at most 65,535
    // bytes in a block, so the 70,000 "z" split into 65,535 and 4,465 and the entry has four
    // blocks.
    QByteArray runs(3000, 'a');
    runs += QByteArray(500, '\n') + QByteArray(70000, 'z');
    // "ソ" and "表" end in the byte of "\", which must not split their names.
    ASSERT_TRUE(LzhFixture::write(path(QStringLiteral("日本語 の書庫.lzh")),
                                  { LzhFixture::level0(LzhFixture::Method::Stored, sjis("ソフト\\表.TXT"), text),
                                    LzhFixture::level0(LzhFixture::Method::Lh5, sjis("十個.DAT"), runs),
                                    LzhFixture::level2(LzhFixture::Method::Directory, {}, sjis("空") + "\xFF", {}),
                                    LzhFixture::level2(LzhFixture::Method::Lh5, sjis("予定表.txt"),
                                                       sjis("資料")
                                                           + "\xFF"
                                                             "2024\xFF",
                                                       text) }));
    const QString destination = path(QStringLiteral("展開 先"));
    // A file named like the first word of the archive's path does not cut the command line short.
    QFile decoy(path(QStringLiteral("日本語")));
    ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
    decoy.close();

    // Both paths hold a space and are passed without quotes, so the archiver itself has to find
    // where the archive's path ends and the destination begins.
    const ArchiverResult result
        = archiver.lha(QStringLiteral("x ") + path(QStringLiteral("日本語 の書庫.lzh")) + u' ' + destination, {});

    EXPECT_EQ(result.error, 0) << result.output.toStdString();
    // The order is that of the UTF-16 code units, as QStringList::sort gives it. The folder entry
    // "空" holds no file and so needs its own check below.
    EXPECT_EQ(filesBelow(destination),
              (QStringList { QStringLiteral("ソフト/表.TXT"), QStringLiteral("十個.DAT"),
                             QStringLiteral("資料/2024/予定表.txt") }));
    EXPECT_EQ(readFile(destination + QStringLiteral("/ソフト/表.TXT")), text);
    EXPECT_EQ(readFile(destination + QStringLiteral("/十個.DAT")), runs);
    EXPECT_EQ(readFile(destination + QStringLiteral("/資料/2024/予定表.txt")), text);
    EXPECT_TRUE(QFileInfo(destination + QStringLiteral("/空")).isDir());
    // Level-0 headers carry an MS-DOS time without a zone, so it is compared as local time. The
    // upper half 0x5821 of the fixture's value splits into year 44 after 1980, month 1 and day 1.
    EXPECT_EQ(QFileInfo(destination + QStringLiteral("/十個.DAT")).lastModified(),
              QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
}

TEST_F(LhasaArchiverTest, EntriesThatWouldLeaveTheDestinationAreSkipped)
{
    // The destination lies two folders down, so a name that climbs one step, such as
    // "..\escaped.txt", would land in "inside", still within the tree that is searched afterwards.
    ASSERT_TRUE(QDir(directory.path()).mkpath(QStringLiteral("inside/out")));
    const QByteArray evil = "not here";
    ASSERT_TRUE(
        LzhFixture::write(path(QStringLiteral("evil.lzh")),
                          { LzhFixture::level0(LzhFixture::Method::Stored, "..\\escaped.txt", evil),
                            LzhFixture::level0(LzhFixture::Method::Stored, "sub\\..\\..\\escaped2.txt", evil),
                            LzhFixture::level0(LzhFixture::Method::Stored, "C:\\drive.txt", evil),
                            LzhFixture::level2(LzhFixture::Method::Stored, "climb.txt", "..\xFF", evil),
                            // A lead byte without its second byte does not swallow the "/" after it: the ".." is seen.
                            LzhFixture::level2(LzhFixture::Method::Directory, {}, "\x81", {}),
                            LzhFixture::level0(LzhFixture::Method::Stored, "\x81/../lead.txt", evil),
                            LzhFixture::level0(LzhFixture::Method::Stored, ".\\fine.txt", "fine") }));
    const QString destination = path(QStringLiteral("inside/out"));

    const ArchiverResult result
        = archiver.lha(QStringLiteral("x ") + path(QStringLiteral("evil.lzh")) + u' ' + destination, {});

    EXPECT_EQ(result.error, 0);
    // Searching from the top folder, not from the destination, is what would reveal an escaped
    // file. The "." part of ".\fine.txt" simply drops out of the name.
    EXPECT_EQ(filesBelow(directory.path()),
              (QStringList { QStringLiteral("evil.lzh"), QStringLiteral("inside/out/fine.txt") }));
    // Five of the seven entries: the two level-0 names with "..", the drive name, climb.txt and
    // lead.txt. The folder "\x81" and fine.txt are not counted, and skipping alone leaves error at
    // 0.
    EXPECT_EQ(result.output.count(QStringLiteral("skipped: ")), 5);
    EXPECT_EQ(result.notExtracted, 5);
}

TEST_F(LhasaArchiverTest, NamesFromTheRootOrWithACommentAreExtractedBelowTheDestination)
{
    struct Case {
        const char *name;
        std::vector<QByteArray> entries;
        QStringList files;
    };
    const QByteArray text = "hello\r\n";
    // The length 30 is given because a plain literal would end at the NUL: 12 bytes of
    // "metadata.txt", the NUL and 17 bytes of comment. The last argument of level2 is the system
    // the entry was made on; only with 'm' is the first folder expected to be dropped as a volume
    // name.
    const Case cases[] = {
        { "leading backslash",
          { LzhFixture::level0(LzhFixture::Method::Stored, "\\subdir\\subdir2\\hello.txt", text) },
          { QStringLiteral("subdir/subdir2/hello.txt") } },
        { "Mac volume",
          { LzhFixture::level2(LzhFixture::Method::Directory, {}, "\xFFUntitled\xFF", {}, 'm'),
            LzhFixture::level2(LzhFixture::Method::Stored, "hello.txt", "\xFFUntitled\xFFsubdir\xFFsubdir2\xFF", text,
                               'm') },
          { QStringLiteral("subdir/subdir2/hello.txt") } },
        // Elsewhere the first folder of a name from the root is no volume.
        { "Unix root",
          { LzhFixture::level2(LzhFixture::Method::Stored, "hello.txt", "\xFFhome\xFF", text, 'U') },
          { QStringLiteral("home/hello.txt") } },
        { "comment after NUL, level 0",
          { LzhFixture::level0(LzhFixture::Method::Stored, QByteArray("metadata.txt\0This is a comment", 30), text) },
          { QStringLiteral("metadata.txt") } },
        { "comment after NUL, level 1",
          { LzhFixture::level1(LzhFixture::Method::Lh5, QByteArray("metadata.txt\0This is a comment", 30), text) },
          { QStringLiteral("metadata.txt") } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        ASSERT_TRUE(LzhFixture::write(scratch.filePath(QStringLiteral("a.lzh")), c.entries));
        const QString destination = scratch.filePath(QStringLiteral("out"));

        const ArchiverResult result
            = archiver.lha(QStringLiteral("x ") + scratch.filePath(QStringLiteral("a.lzh")) + u' ' + destination, {});

        EXPECT_EQ(result.error, 0) << result.output.toStdString();
        // The Mac folder entry names nothing but the volume, so nothing is left of it to create;
        // it must not be counted as skipped.
        EXPECT_EQ(result.notExtracted, 0) << result.output.toStdString();
        EXPECT_EQ(filesBelow(destination), c.files);
        // Each case yields a single file, so the front of the list is the one to read.
        EXPECT_EQ(readFile(destination + u'/' + c.files.front()), text);
    }
}

namespace {

// Lets files of this process grow to `bytes` only, as on a nearly full disk, until it goes.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so an object of this class should live only around
    // the call under test. Anything else written to a regular file meanwhile, such as a redirected
    // test log, is limited too.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Going past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write fail with an error the archiver can report.
        m_savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays as it was, because a process
        // without privileges could not raise it again in the destructor.
        const rlimit limit { bytes, m_saved.rlim_max };
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        // The old signal handling comes back after the old limit, so no write can meet the low
        // limit while the signal is deadly again.
        std::signal(SIGXFSZ, m_savedSignal);
    }
    // A constructor cannot use ASSERT_TRUE, so the test asks here whether the limit took effect.
    bool set() const { return m_set; }

private:
    rlimit m_saved {};
    void (*m_savedSignal)(int) = nullptr;
    bool m_set = false;
};

} // namespace

TEST_F(LhasaArchiverTest, AnEntryWrittenShortIsAFailureAndTheOthersStillComeOut)
{
    const QByteArray small = "small";
    // With the limit of 100 bytes set below, the entries of 5 bytes fit and the one of 1,000 does
    // not. The archive itself is larger than 100 bytes, so it has to be written before the limit
    // is set.
    ASSERT_TRUE(LzhFixture::write(path(QStringLiteral("full.lzh")),
                                  { LzhFixture::level0(LzhFixture::Method::Stored, "first.txt", small),
                                    LzhFixture::level0(LzhFixture::Method::Stored, "big.bin", QByteArray(1000, 'b')),
                                    LzhFixture::level0(LzhFixture::Method::Stored, "last.txt", small) }));
    // A size past 4 GiB: liblhasa reads the low 32 bits alone, which here are the 5 bytes stored.
    ASSERT_TRUE(LzhFixture::write(
        path(QStringLiteral("huge.lzh")),
        { LzhFixture::level2(LzhFixture::Method::Stored, "huge.bin", {}, small, 'U', (quint64(1) << 32) + 5),
          LzhFixture::level2(LzhFixture::Method::Stored, "last.txt", {}, small) }));
    // Declared outside the block so that it outlives the limit, which ends before the second
    // archive is extracted and before the checks run.
    ArchiverResult full;
    {
        // The one entry past the limit is cut short when its output is closed.
        const FileSizeLimit limit(100);
        ASSERT_TRUE(limit.set());
        full = archiver.lha(QStringLiteral("x ") + path(QStringLiteral("full.lzh")) + u' ' + path(QStringLiteral("a")),
                            {});
    }
    const ArchiverResult huge
        = archiver.lha(QStringLiteral("x ") + path(QStringLiteral("huge.lzh")) + u' ' + path(QStringLiteral("b")), {});

    // An entry cut short while writing counts as not extracted and also sets error.
    EXPECT_EQ(full.error, EIO) << full.output.toStdString();
    EXPECT_EQ(full.notExtracted, 1);
    // The part of big.bin that did fit must be gone, not left under the entry's name.
    EXPECT_EQ(filesBelow(path(QStringLiteral("a"))),
              (QStringList { QStringLiteral("first.txt"), QStringLiteral("last.txt") }));
    // Unlike a failed write, a size that cannot be handled leaves error at 0 and shows only in
    // notExtracted.
    EXPECT_EQ(huge.error, 0) << huge.output.toStdString();
    EXPECT_EQ(huge.notExtracted, 1);
    EXPECT_EQ(filesBelow(path(QStringLiteral("b"))), QStringList { QStringLiteral("last.txt") });
    EXPECT_EQ(readFile(path(QStringLiteral("b/last.txt"))), small);
}

TEST_F(LhasaArchiverTest, FailuresTellWhatWentWrongAndLeaveNoFoldersBehind)
{
    struct Case {
        const char *name;
        // No value means that no file is made at all, while an empty QByteArray makes a file of
        // zero bytes; the two cases expect different results.
        std::optional<QByteArray> archive; // written as "a.lzh"
        const char *destination;
        int error;
        ArchiveContent content;
        int damaged;
    };
    // A level-0 entry ends with its data, so changing the last byte turns "hello" into "hellX" and
    // leaves the header and its stored CRC alone.
    QByteArray damaged = LzhFixture::level0(LzhFixture::Method::Stored, "a.txt", "hello");
    damaged[damaged.size() - 1] = 'X'; // the data no longer matches its check sum
    // These bytes are written directly, not through LzhFixture::write, so the zero byte that ends
    // an archive is added by hand.
    const QByteArray fine = LzhFixture::level0(LzhFixture::Method::Stored, "a.txt", "hi") + QByteArray(1, '\0');
    const Case cases[] = {
        { "no such archive", std::nullopt, "out/deep", ENOENT, ArchiveContent::Entries, 0 },
        { "empty file", QByteArray(), "out/deep", 0, ArchiveContent::NotAnArchive, 0 },
        { "not an archive", "just some text, no header at all", "out/deep", 0, ArchiveContent::NotAnArchive, 0 },
        { "an archive of nothing", QByteArray(1, '\0'), "out/deep", 0, ArchiveContent::Nothing, 0 },
        { "damaged entry", damaged + QByteArray(1, '\0'), "out/deep", 0, ArchiveContent::Entries, 1 },
        { "destination under a file", fine, "blocker/out", ENOTDIR, ArchiveContent::Entries, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        // The block closes the file, and so flushes it, before the archiver reads it.
        if (c.archive) {
            QFile file(scratch.filePath(QStringLiteral("a.lzh")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.archive);
        }
        // A plain file where the last case wants a folder: "blocker/out" cannot be created, which
        // gives ENOTDIR.
        QFile blocker(scratch.filePath(QStringLiteral("blocker")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const ArchiverResult result = archiver.lha(QStringLiteral("x ") + scratch.filePath(QStringLiteral("a.lzh"))
                                                       + u' ' + scratch.filePath(QString::fromUtf8(c.destination)),
                                                   {});
        // error is set only where the file system refused something. A file that is no archive is
        // told by content, and a bad check sum by damaged, both with error 0.
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.content, c.content);
        EXPECT_EQ(result.damaged, c.damaged);
        EXPECT_EQ(result.notExtracted, 0);
        // Covers both levels of "out/deep": folders made for an extraction that yields nothing
        // have to be removed again.
        EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("out"))));
    }
}

TEST_F(LhasaArchiverTest, ALinkAlreadyBelowTheDestinationIsNeverGoneThrough)
{
    ASSERT_TRUE(QDir(directory.path()).mkpath(QStringLiteral("dest/real")));
    ASSERT_TRUE(QDir(directory.path()).mkpath(QStringLiteral("elsewhere")));
    const QString target = path(QStringLiteral("elsewhere/mine.txt"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    // Links to a folder elsewhere, at the top and further down, and one to a file where an entry's file goes.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("dest/plant"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("dest/real/deeper"))));
    ASSERT_TRUE(QFile::link(target, path(QStringLiteral("dest/mine.txt"))));
    // The folder names are split after "\xFF" because a hex escape takes in all hex digits that
    // follow; in "real\xFFdeeper" it would swallow "dee".
    ASSERT_TRUE(LzhFixture::write(path(QStringLiteral("a.lzh")),
                                  { LzhFixture::level0(LzhFixture::Method::Stored, "plant\\evil9.txt", "evil"),
                                    LzhFixture::level2(LzhFixture::Method::Directory, {},
                                                       "plant\xFF"
                                                       "made\xFF",
                                                       {}),
                                    LzhFixture::level2(LzhFixture::Method::Stored, "evil.txt",
                                                       "real\xFF"
                                                       "deeper\xFF"
                                                       "sub\xFF",
                                                       "evil"),
                                    LzhFixture::level0(LzhFixture::Method::Stored, "mine.txt", "from the archive"),
                                    LzhFixture::level0(LzhFixture::Method::Stored, "real\\fine.txt", "fine") }));

    const ArchiverResult result
        = archiver.lha(QStringLiteral("x ") + path(QStringLiteral("a.lzh")) + u' ' + path(QStringLiteral("dest")), {});

    EXPECT_EQ(result.error, 0) << result.output.toStdString();
    // The three are evil9.txt and the folder "made", both through "plant", and evil.txt through
    // "real/deeper". Here too, refusing them is not an error.
    EXPECT_EQ(result.notExtracted, 3) << result.output.toStdString();
    EXPECT_EQ(filesBelow(path(QStringLiteral("elsewhere"))), QStringList { QStringLiteral("mine.txt") });
    // filesBelow lists no folders, so a "made" or "sub" created through a link would be noticed
    // only here.
    EXPECT_TRUE(QDir(path(QStringLiteral("elsewhere"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    // Opening dest/mine.txt for writing would have followed the link and overwritten this file.
    EXPECT_EQ(readFile(target), "mine");
    // The link standing where a file goes is replaced by the file, the one to a folder stays.
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("dest/mine.txt"))).isSymLink());
    EXPECT_EQ(readFile(path(QStringLiteral("dest/mine.txt"))), "from the archive");
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("dest/plant"))).isSymLink());
    EXPECT_EQ(readFile(path(QStringLiteral("dest/real/fine.txt"))), "fine");
}

TEST_F(LhasaArchiverTest, AFileAlreadyThereIsReplacedOnlyWhenTheUserSaysSo)
{
    struct Case {
        const char *name;
        // The number of answers is also the number of questions expected. "stop all" has two, as
        // c.txt must not be asked about after StopAll.
        std::vector<ReplaceAnswer> answers; // for a.txt, b.txt, c.txt in turn while asked
        QByteArray a, b, c, fresh;
        // Counts the entries answered with Pass. The stop itself is not counted, so "stop all"
        // expects 1.
        int passed;
    };
    const Case cases[] = {
        { "replace all",
          { ReplaceAnswer::Replace, ReplaceAnswer::Replace, ReplaceAnswer::Replace },
          "new a",
          "new b",
          "new c",
          "new d",
          0 },
        { "pass one",
          { ReplaceAnswer::Replace, ReplaceAnswer::Pass, ReplaceAnswer::Replace },
          "new a",
          "old",
          "new c",
          "new d",
          1 },
        { "stop all", { ReplaceAnswer::Pass, ReplaceAnswer::StopAll }, "old", "old", "old", "<missing>", 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        const QString destination = scratch.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir(scratch.path()).mkpath(QStringLiteral("out/sub")));
        for (const char *name : { "sub/a.txt", "b.txt", "c.txt" }) {
            QFile file(destination + u'/' + QString::fromUtf8(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        ASSERT_TRUE(LzhFixture::write(scratch.filePath(QStringLiteral("a.lzh")),
                                      { LzhFixture::level0(LzhFixture::Method::Stored, "sub\\a.txt", "new a"),
                                        LzhFixture::level0(LzhFixture::Method::Stored, "b.txt", "new b"),
                                        LzhFixture::level0(LzhFixture::Method::Stored, "c.txt", "new c"),
                                        LzhFixture::level0(LzhFixture::Method::Stored, "d.txt", "new d") }));
        // Records each question, so that both their number and what they told the user can be
        // checked.
        std::vector<ExistingTarget> asked;
        const ArchiverResult result
            = archiver.lha(QStringLiteral("x ") + scratch.filePath(QStringLiteral("a.lzh")) + u' ' + destination,
                           [&](const ExistingTarget &target) {
                               asked.push_back(target);
                               // at() throws when there are more questions than answers, which
                               // fails the test instead of reading past the end. d.txt does not
                               // exist beforehand and must cause no question.
                               return c.answers.at(asked.size() - 1);
                           });

        EXPECT_EQ(result.error, 0);
        EXPECT_EQ(result.passed, c.passed);
        // An assertion rather than an expectation, since the lines below use the first element.
        ASSERT_EQ(asked.size(), c.answers.size());
        // The archive spells the name "sub\a.txt"; the question shows it with "/".
        EXPECT_EQ(asked.front().entryName, QStringLiteral("sub/a.txt"));
        EXPECT_EQ(asked.front().targetPath, destination + QStringLiteral("/sub/a.txt"));
        // The size of "new a" from the archive, not of the 3 bytes "old" on the disk.
        EXPECT_EQ(asked.front().entrySize, 5);
        EXPECT_EQ(asked.front().entryModified, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        EXPECT_EQ(readFile(destination + QStringLiteral("/sub/a.txt")), c.a);
        EXPECT_EQ(readFile(destination + QStringLiteral("/b.txt")), c.b);
        EXPECT_EQ(readFile(destination + QStringLiteral("/c.txt")), c.c);
        EXPECT_EQ(readFile(destination + QStringLiteral("/d.txt")), c.fresh);
    }
}

TEST_F(LhasaArchiverTest, AFullDiskIsToldAndLeavesNoEmptyFoldersBehind)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString disk = path(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    // 64 KiB cannot hold the 200,000 bytes of big.bin. The archive lies outside this mount and is
    // tiny, since a single repeated byte packs into four blocks of 52 bits, 26 bytes in all.
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k"), 0) << errno;
    // Runs when the test body ends, also after a failed assertion, and so before the fixture
    // removes its temporary folder. MNT_DETACH detaches the mount even if something still uses it.
    const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
    ASSERT_TRUE(LzhFixture::write(path(QStringLiteral("a.lzh")),
                                  { LzhFixture::level2(LzhFixture::Method::Lh5, "big.bin",
                                                       "deep\xFF"
                                                       "er\xFF",
                                                       QByteArray(200000, 'b')) }));

    const ArchiverResult result
        = archiver.lha(QStringLiteral("x ") + path(QStringLiteral("a.lzh")) + u' ' + disk + QStringLiteral("/out"), {});

    EXPECT_EQ(result.error, ENOSPC) << result.output.toStdString();
    // Neither the cut-off file nor any of "out", "out/deep" and "out/deep/er" may remain.
    EXPECT_TRUE(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(LhasaArchiverTest, ADamagedEntryNeverReplacesAGoodFile)
{
    QByteArray damaged = LzhFixture::level0(LzhFixture::Method::Stored, "keep.txt", "new text");
    // Changes the last data byte, giving "new tex!", while the header keeps the CRC of "new text".
    damaged[damaged.size() - 1] = '!';
    ASSERT_TRUE(LzhFixture::write(path(QStringLiteral("a.lzh")), { damaged }));
    ASSERT_TRUE(QDir(directory.path()).mkdir(QStringLiteral("out")));
    {
        QFile existing(path(QStringLiteral("out/keep.txt")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("good");
    }
    const ArchiverResult result
        = archiver.lha(QStringLiteral("x ") + path(QStringLiteral("a.lzh")) + u' ' + path(QStringLiteral("out")), {});
    EXPECT_EQ(result.damaged, 1);
    // The damage shows only once all the data has been unpacked, so the old file must stay
    // untouched until the check sum has been compared.
    EXPECT_EQ(readFile(path(QStringLiteral("out/keep.txt"))), "good");
    // No partly written file may stay beside the old one, not even a hidden one.
    EXPECT_EQ(filesBelow(path(QStringLiteral("out"))), QStringList { QStringLiteral("keep.txt") });
}

TEST_F(LhasaArchiverTest, OnlyTheExtractCommandIsKnown)
{
    ASSERT_TRUE(LzhFixture::write(path(QStringLiteral("a.lzh")),
                                  { LzhFixture::level0(LzhFixture::Method::Stored, "a.txt", "a") }));
    // "d" deletes entries in the usual LHA syntax. It has to be refused with EINVAL, and the
    // archive must still be there afterwards.
    EXPECT_EQ(archiver.lha(QStringLiteral("d ") + path(QStringLiteral("a.lzh")) + QStringLiteral(" a.txt"), {}).error,
              EINVAL);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("a.lzh"))));
}
