/*
 * Pins down the rules of the desktop file utilities one function at a time: how paths split, how
 * system errors become messages, how typed times and first lines are read, when a warning is due,
 * and what copying, moving and removing do to real files. The rule tests mostly run a local table
 * of cases through one loop, with SCOPED_TRACE naming the case that fails. The tests that touch
 * the disk work inside a QTemporaryDir of their own, so they share no files and may run in any
 * order.
 */
#include "platform/text/Cp932.h"
#include "tests/platform/QtPrinters.h"
#include "utilities/DroppedFile.h"
#include "utilities/ExitTime.h"
#include "utilities/FileErrors.h"
#include "utilities/FileOperations.h"
#include "utilities/FirstLine.h"
#include "utilities/OverwritePrompt.h"
#include "utilities/ResourceWatch.h"
#include "utilities/StorageFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the file or replaces its contents, and closes it on return so that the code under test
// sees every byte. A failed ASSERT_TRUE leaves only this helper: the calling test is marked failed
// but runs on.
void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// An unreadable file gives the marker "<missing>", so a comparison can tell it from a file that is
// there but empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(DroppedFiles, PathsSplitIntoFolderNameAndExtension)
{
    struct Case {
        const char *path;
        const char *directory;
        const char *fileName;
        const char *baseName;
        const char *extension;
    };
    // The name splits at its last dot: "photos.2024.LZH" gives "photos.2024" and "LZH". A leading
    // dot counts as well, so ".profile" has an empty base name and the extension "profile". The
    // doubled slash in "/home/u//memo" shrinks to one in the directory, while fullPath keeps the
    // path as it was given.
    const Case cases[] = {
        { "/home/u/memo.txt", "/home/u/", "memo.txt", "memo", "txt" },
        { "/memo.txt", "/", "memo.txt", "memo", "txt" },
        { "/home/u//memo", "/home/u/", "memo", "memo", "" },
        { "/home/u/photos.2024.LZH", "/home/u/", "photos.2024.LZH", "photos.2024", "LZH" },
        { "/home/u/.profile", "/home/u/", ".profile", "", "profile" },
        { "/home/u/a:b c.txt", "/home/u/", "a:b c.txt", "a:b c", "txt" },
        { "/data/日本語/表示.ＴＸＴ", "/data/日本語/", "表示.ＴＸＴ", "表示", "ＴＸＴ" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const DroppedFile file = droppedFile(QString::fromUtf8(c.path));
        EXPECT_EQ(file.fullPath, QString::fromUtf8(c.path));
        EXPECT_EQ(file.directory, QString::fromUtf8(c.directory));
        EXPECT_EQ(file.fileName, QString::fromUtf8(c.fileName));
        const NameParts parts = splitName(file.fileName);
        EXPECT_EQ(parts.baseName, QString::fromUtf8(c.baseName));
        EXPECT_EQ(parts.extension, QString::fromUtf8(c.extension));
    }
}

TEST(FileErrorTable, SystemErrorsGetTheNumbersAndMessagesOfTheTable)
{
    struct Case {
        int systemError;
        int number;
        const char *message;
    };
    // The write-protection text exists in two spellings: number 70 ends in a full-width stop,
    // while 53, 75 and 76 end in a half-width one. The comparison is exact, so the two must not be
    // unified. Numbers 57 and 74 get the general text with the number appended.
    const Case cases[] = {
        { EACCES, 70, "ディスクが書き込み禁止です。" },
        { EROFS, 70, "ディスクが書き込み禁止です。" },
        { ENOENT, 53, "ディスクが書き込み禁止です｡" },
        { EISDIR, 75, "ディスクが書き込み禁止です｡" },
        { ENOTDIR, 76, "ディスクが書き込み禁止です｡" },
        { EBADF, 52, "ファイル名が無効です。消去出来ません。" },
        { ENAMETOOLONG, 64, "ファイル名が無効です。消去出来ません。" },
        { ENODEV, 68, "ディバイスの準備が出来ていません。" },
        { ENOMEDIUM, 71, "ドライブの準備が出来ていません。" },
        { ENOSPC, 61, "ディスクの空きがありません。" },
        { EDQUOT, 61, "ディスクの空きがありません。" },
        { EIO, 57, "予期しないエラーです、ｅｒｒ=57" },
        { EXDEV, 74, "予期しないエラーです、ｅｒｒ=74" },
    };
    // The lookup goes in two steps, system error to number and number to message. Several errors
    // may share a number, as ENOSPC and EDQUOT share 61, and several numbers may share a text, as
    // 52 and 64 do.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.systemError);
        const int number = FileErrors::errorNumberOf(c.systemError);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(FileErrors::message(number), QString::fromUtf8(c.message));
    }
}

TEST(CopyDestination, ChooserAnswersGiveRootFolderOrNothing)
{
    struct Case {
        const char *answer;
        // Optional, because an empty destination is a valid result and differs from no result at
        // all.
        std::optional<const char *> destination;
    };
    // An upper-case "X" is the answer that yields nothing, while a lower-case "x" is a folder name
    // like any other. A slash is added only where the answer does not end in one, and an empty
    // answer stays empty instead of turning into the root.
    const Case cases[] = {
        { "X", std::nullopt },
        { "", "" },
        { "/", "/" },
        { "/media/usb", "/media/usb/" },
        { "/home/u/保存/", "/home/u/保存/" },
        { "x", "x/" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        const std::optional<QString> destination = destinationFromChooser(QString::fromUtf8(c.answer));
        // Must be an ASSERT: the next step dereferences c.destination, which is only allowed when
        // both sides hold a value.
        ASSERT_EQ(destination.has_value(), c.destination.has_value());
        if (destination) {
            EXPECT_EQ(*destination, QString::fromUtf8(*c.destination));
        }
    }
}

TEST(ExitTimeText, AcceptsHoursMinutesAndSecondsInEitherWidth)
{
    struct Case {
        const char *text;
        std::optional<QTime> time;
    };
    // Accepted are one or two digits per field, full-width digits and colons, and blanks around
    // the time. Refused are values out of range (24:00, 12:60), a missing colon, an empty or a
    // fourth field, three digits, and a sign, which an ordinary number conversion would let
    // through.
    const Case cases[] = {
        { "12:30", QTime(12, 30) },        { "9:05", QTime(9, 5) },
        { "23:59:30", QTime(23, 59, 30) }, { "１２：３０", QTime(12, 30) },
        { " 07:00 ", QTime(7, 0) },        { "24:00", std::nullopt },
        { "12:60", std::nullopt },         { "1230", std::nullopt },
        { "noon", std::nullopt },          { "", std::nullopt },
        { "12:30:", std::nullopt },        { "1:2:3:4", std::nullopt },
        { "123:00", std::nullopt },        { "+1:30", std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Refusal has to be std::nullopt. An optional holding an invalid QTime would compare
        // unequal and fail.
        EXPECT_EQ(parseExitTime(QString::fromUtf8(c.text)), c.time);
    }
}

TEST(ResourceWatch, WarnsOncePerLowPeriod)
{
    struct Case {
        const char *name;
        int level;
        std::vector<int> values;
        std::vector<bool> warnings;
        bool lowAtEnd;
    };
    // The level itself already counts as low, so 25 then 20 warns at 20. One point above it ends
    // the low period: 20, 21, 20 warns twice, while 20, 15, 20 warns once.
    const Case cases[] = {
        { "25 % with the 20 % level", 20, { 25 }, { false }, false },
        { "falling to the level", 20, { 25, 20 }, { false, true }, true },
        { "staying low", 20, { 20, 15, 20 }, { true, false, false }, true },
        { "21 % re-arms", 20, { 20, 21, 20 }, { true, false, true }, true },
        { "the 10 % level", 10, { 20, 11, 10 }, { false, false, true }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new watch for each case, since it remembers between updates whether the last reading
        // was low.
        ResourceWatch watch;
        watch.setWarningLevel(c.level);
        std::vector<bool> warnings;
        for (int value : c.values)
            warnings.push_back(watch.update(value) == ResourceWatch::Warning::Give);
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(watch.low(), c.lowAtEnd);
    }
}

TEST(FirstLine, ReadsUtf8OrCodePage932UpToTheLineEnd)
{
    QTemporaryDir directory;
    struct Case {
        const char *name;
        QByteArray contents;
        const char *line;
    };
    // The code page 932 text starts with a byte that cannot begin a UTF-8 character, which is what
    // tells the two encodings apart. The byte-order mark must not show up in the line, and neither
    // must the CR before the LF.
    const Case cases[] = {
        { "utf-8 with CR LF", QByteArray("買い物メモ\r\n牛乳\r\n"), "買い物メモ" },
        { "code page 932", Cp932::encodeLossy(QStringLiteral("予定表\n次の行")), "予定表" },
        { "byte-order mark", QByteArray("\xEF\xBB\xBF") + QByteArray("〜です\n"), "〜です" },
        { "no line end", QByteArray("plain"), "plain" },
        { "empty", QByteArray(), "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = directory.filePath(QString::fromUtf8(c.name));
        writeFile(path, c.contents);
        EXPECT_EQ(firstTextLine(path), QString::fromUtf8(c.line));
    }
    // A file that cannot be opened gives an empty line. QString() also equals an empty string that
    // is not null, so callers cannot count on the difference.
    EXPECT_EQ(firstTextLine(directory.filePath(QStringLiteral("missing"))), QString());
    // A first line longer than what is read is cut between characters, not inside one.
    const QString longPath = directory.filePath(QStringLiteral("long"));
    // The file holds 2 + 400 * 3 = 1202 bytes. After 340 characters 1022 bytes are used and the
    // next one would end at 1025, so the expected text fits a read of up to 1024 bytes.
    writeFile(longPath, QByteArray("ab") + QString(400, QChar(0x3042)).toUtf8());
    EXPECT_EQ(firstTextLine(longPath), QStringLiteral("ab") + QString(340, QChar(0x3042)));
}

TEST(OverwritePrompt, NamesBothFilesWithSizeAndTime)
{
    FileOperations::Facts source;
    source.size = 1234;
    // Picked for its single digits: the hour is written without a leading zero, minutes and
    // seconds with one, giving 9:05:07.
    source.modified = QDateTime(QDate(2024, 4, 1), QTime(9, 5, 7));
    FileOperations::Facts target;
    target.size = 99;
    target.modified = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 0));
    const QString text
        = overwritePromptText(QStringLiteral("/home/u/a.txt"), source, QStringLiteral("/opt/tavisu/FILE_X/a.txt"),
                              target, QStringLiteral(" 　上書き　　 パスする　　 すべての転送中止"));
    EXPECT_EQ(text,
              QStringLiteral(
                  "指定されたファイル はすでに存在しています｡\n\n From : /home/u/a.txt\n 1234ﾊﾞｲﾄ 2024/04/01 9:05:07\n"
                  " TO : /opt/tavisu/FILE_X/a.txt\n 99ﾊﾞｲﾄ 2023/12/31 23:59:00\n\n"
                  " 　上書き　　 パスする　　 すべての転送中止"));
}

// googletest builds a new fixture object for each test, so each starts with an empty directory
// that is deleted with the object.
class FileOperationsTest : public ::testing::Test {
protected:
    QTemporaryDir directory;
    QString path(const char *name) const { return directory.filePath(QString::fromUtf8(name)); }
};

TEST_F(FileOperationsTest, CopyKeepsTimeAndModeAndMovingOntoItselfKeepsTheFile)
{
    writeFile(path("a.txt"), "contents");
    ::chmod(QFile::encodeName(path("a.txt")).constData(), 0640);
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        // setFileTime needs an open file, and ReadWrite keeps the contents where WriteOnly would
        // truncate them. The block closes the file before it is copied.
        QFile file(path("a.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(FileOperations::copy(path("a.txt"), path("b.txt")), 0);
    EXPECT_EQ(readFile(path("b.txt")), "contents");
    const FileOperations::Facts copied = FileOperations::examine(path("b.txt"));
    EXPECT_EQ(copied.modified, old);
    EXPECT_EQ(copied.size, 8);
    EXPECT_EQ(QFile::permissions(path("b.txt")), QFile::permissions(path("a.txt")));

    // Source and target are the same file here. A move done as copy and remove would delete the
    // only copy, so this case must succeed without touching it.
    EXPECT_EQ(FileOperations::move(path("b.txt"), path("b.txt")), 0);
    EXPECT_EQ(readFile(path("b.txt")), "contents");
    ASSERT_EQ(FileOperations::move(path("b.txt"), path("c.txt")), 0);
    EXPECT_FALSE(QFile::exists(path("b.txt")));
    EXPECT_EQ(readFile(path("c.txt")), "contents");
}

TEST_F(FileOperationsTest, FailuresGiveTheSystemErrorAndLeaveTheTargetAlone)
{
    writeFile(path("target"), "old");
    EXPECT_EQ(FileOperations::copy(path("missing"), path("target")), ENOENT);
    // A folder as the source is refused with EISDIR; copy handles single files only.
    EXPECT_EQ(FileOperations::copy(directory.path(), path("target")), EISDIR);
    EXPECT_EQ(readFile(path("target")), "old");
    EXPECT_EQ(FileOperations::remove(path("missing")), ENOENT);
    EXPECT_EQ(FileOperations::copy(path("target"), path("no/such/folder/x")), ENOENT);
    // Hidden files are listed too, so a temporary file left behind by one of the failed copies
    // would show up here.
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("target") });
}

TEST_F(FileOperationsTest, LinksAreRemovedThemselvesAndAreNeverReadOnly)
{
    writeFile(path("target"), "kept");
    ::chmod(QFile::encodeName(path("target")).constData(), 0444);
    ASSERT_TRUE(QFile::link(path("target"), path("link")));
    EXPECT_TRUE(FileOperations::examine(path("target")).readOnly);
    // The link is examined itself and not followed, so the 0444 of its target does not make it
    // read-only.
    EXPECT_FALSE(FileOperations::examine(path("link")).readOnly);
    EXPECT_EQ(FileOperations::remove(path("link")), 0);
    EXPECT_FALSE(FileOperations::examine(path("link")).exists);
    EXPECT_EQ(readFile(path("target")), "kept");
}

TEST(StorageFolderListing, PlainFilesOnlyAndTheFolderUnderAnyCase)
{
    QTemporaryDir program;
    const QString programDirectory = program.path() + u'/';
    // Made in lower case on purpose: the path returned must carry the spelling found on disk,
    // without a slash at its end.
    ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("file_x")));
    const QString folder = StorageFolder::path(programDirectory);
    EXPECT_EQ(folder, programDirectory + QStringLiteral("file_x"));
    writeFile(folder + QStringLiteral("/b.txt"), "b");
    writeFile(folder + QStringLiteral("/a.txt"), "a");
    writeFile(folder + QStringLiteral("/.hidden"), "h");
    writeFile(folder + QStringLiteral("/.tavisu-4242-1234567-x1y2z3"), "a copy being written");
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/a.txt"), folder + QStringLiteral("/link")));
    // Hidden files are listed, but the subfolder, the link and the file with the name of an
    // unfinished copy are left out. The names are sorted because the folder's order is not fixed.
    QStringList names = StorageFolder::fileNames(folder);
    names.sort();
    EXPECT_EQ(names, (QStringList { QStringLiteral(".hidden"), QStringLiteral("a.txt"), QStringLiteral("b.txt") }));
}
