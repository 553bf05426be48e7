/*
 * Exercises day files on disk in a temporary directory: saving, loading, listing a month, deleting
 * and purging. The fixture's helpers handle raw bytes without going through the store, so a test
 * can plant a file the store did not write or compare exactly what it wrote.
 */
#include "schedule/DayStore.h"
#include "platform/ports/AtomicFileSaver.h"
#include "tests/schedule/SchedulePrinters.h"
#include "tests/support/TempProgramDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class DayStoreTest : public testing::Test {
protected:
    TempProgramDir directory;
    AtomicFileSaver saver;
    // Must stay declared after the directory and the saver, because members are initialised in
    // declaration order and this one uses both.
    DayStore store { directory.path(), saver };

    // Opening a file does not create its folder, so the path is made first. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(directory.filePath(name)).path());
        QFile file(directory.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing file and an empty one both give an empty array, so use exists() to tell them
    // apart.
    QByteArray readFile(const QString &name)
    {
        QFile file(directory.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool exists(const QString &name) { return QFile::exists(directory.filePath(name)); }
};

TEST_F(DayStoreTest, SavesUnderTheDateInTheDayFolder)
{
    store.saveDay(1996, 3, 5, { { 4, 4, 5 }, QStringLiteral("a\nb") });
    EXPECT_EQ(store.dayPath(1996, 3, 5), directory.filePath(QStringLiteral("DAY/19960305.DAY")));
    EXPECT_EQ(readFile(QStringLiteral("DAY/19960305.DAY")), QByteArray(" 4 4 5a\r\nb"));
    EXPECT_EQ(store.loadDay(1996, 3, 5), (DayText { { 4, 4, 5 }, QStringLiteral("a\nb") }));

    // The second save is shorter than the first, so leftover bytes of the old text would show.
    store.saveDay(1996, 3, 5, { { 1, 1, 1 }, QStringLiteral(" ") });
    EXPECT_EQ(readFile(QStringLiteral("DAY/19960305.DAY")), QByteArray(" 1 1 1 "));
    // Hidden files are listed too, so a temporary file left behind by saving would fail the
    // comparison.
    EXPECT_EQ(QDir(directory.filePath(QStringLiteral("DAY"))).entryList(QDir::Files | QDir::Hidden),
              QStringList { QStringLiteral("19960305.DAY") });
}

TEST_F(DayStoreTest, EmptyTextDeletesTheDay)
{
    store.saveDay(2024, 4, 1, { { 2, 2, 2 }, QStringLiteral("x") });
    // Codes alone do not keep a day: with empty text the file goes even though all three codes are
    // 2.
    store.saveDay(2024, 4, 1, { { 2, 2, 2 }, QString() });
    EXPECT_FALSE(exists(QStringLiteral("DAY/20240401.DAY")));
    EXPECT_FALSE(store.hasText(2024, 4, 1));
}

TEST_F(DayStoreTest, MissingAndEmptyFilesLoadAsNothing)
{
    EXPECT_EQ(store.loadDay(2024, 4, 2), DayText {});
    writeFile(QStringLiteral("DAY/20240403.DAY"), {});
    EXPECT_FALSE(store.hasText(2024, 4, 3));
    EXPECT_EQ(store.loadDay(2024, 4, 3), DayText {});
    // The zero-length file is gone once the two calls above have run.
    EXPECT_FALSE(exists(QStringLiteral("DAY/20240403.DAY")));
}

TEST_F(DayStoreTest, HeaderOnlyFileIsATextWithItsCodes)
{
    // Six header bytes without text still count as a stored day, unlike a file of zero length.
    writeFile(QStringLiteral("DAY/20240404.DAY"), " 3 4 5");
    EXPECT_TRUE(store.hasText(2024, 4, 4));
    EXPECT_EQ(store.loadDay(2024, 4, 4), (DayText { { 3, 4, 5 }, {} }));
}

TEST_F(DayStoreTest, FilesCopiedFromWindowsInLowerCaseAreFound)
{
    // Asked before the folder exists, so an answer remembered from here would make the later
    // lookups fail.
    EXPECT_FALSE(store.hasText(2024, 4, 5));
    writeFile(QStringLiteral("day/20240405.day"), " 0 0 0copied");
    writeFile(QStringLiteral("day/20240407.Day"), " 0 0 0mixed");
    EXPECT_TRUE(store.hasText(2024, 4, 5));
    EXPECT_EQ(store.loadDay(2024, 4, 5).text, QStringLiteral("copied"));
    EXPECT_EQ(store.loadDay(2024, 4, 7).text, QStringLiteral("mixed"));
    EXPECT_EQ(store.daysWithText(2024, 4), std::bitset<32>().set(5).set(7));

    store.saveDay(2024, 4, 6, { {}, QStringLiteral("new") });
    // A new day goes into the folder already there, whatever its case, but gets the upper-case
    // extension.
    EXPECT_TRUE(exists(QStringLiteral("day/20240406.DAY")));
    store.deleteDay(2024, 4, 5);
    EXPECT_FALSE(exists(QStringLiteral("day/20240405.day")));
}

TEST_F(DayStoreTest, DaysWithTextOfOneMonth)
{
    writeFile(QStringLiteral("DAY/20240201.DAY"), " 0 0 0a");
    writeFile(QStringLiteral("DAY/20240229.DAY"), " 0 0 0");
    writeFile(QStringLiteral("DAY/20240210.DAY"), {});
    writeFile(QStringLiteral("DAY/20240301.DAY"), " 0 0 0a");
    writeFile(QStringLiteral("DAY/2024021.DAY"), " 0 0 0a");
    std::bitset<32> expected;
    // Bit n stands for day n and bit 0 stays unused, hence 32 bits. Day 29 counts with its header
    // alone, day 10 is empty, and the name with seven digits belongs to no day.
    expected.set(1).set(29);
    EXPECT_EQ(store.daysWithText(2024, 2), expected);
}

TEST_F(DayStoreTest, PurgeDeletesOnlyTheYearsBeforeAndCountsEveryDateTried)
{
    const QStringList before { QStringLiteral("19900101.DAY"), QStringLiteral("20230231.DAY"),
                               QStringLiteral("20231231.day") };
    const QStringList kept { QStringLiteral("20240101.DAY"), QStringLiteral("19891231.DAY"),
                             QStringLiteral("20220505.DAY") };
    for (const QString &name : before + kept)
        writeFile(QStringLiteral("DAY/") + name, " 0 0 0text");
    // A file of one byte holds no text and is left as it is.
    writeFile(QStringLiteral("DAY/20220505.DAY"), "x");

    std::vector<int> counts;
    store.purgeYearsBefore(2024, [&counts](int n) { counts.push_back(n); });

    // Each year is tried as 12 months of 31 days, which is how the impossible date 20230231 gets
    // deleted. From 1990 to 2023 that makes 34 * 372 = 12648 calls, with a running count that
    // starts at 1. 19891231 lies before the first year tried and stays.
    ASSERT_EQ(counts.size(), size_t((2024 - 1990) * 12 * 31));
    for (size_t i = 0; i < counts.size(); ++i)
        ASSERT_EQ(counts[i], int(i + 1));
    for (const QString &name : before)
        EXPECT_FALSE(exists(QStringLiteral("DAY/") + name)) << qPrintable(name);
    for (const QString &name : kept)
        EXPECT_TRUE(exists(QStringLiteral("DAY/") + name)) << qPrintable(name);
}

TEST_F(DayStoreTest, PurgeOfTheFirstYearTriesNothing)
{
    int calls = 0;
    // The years tried start at 1990, so the range before 1990 is empty and the callback is not
    // run.
    store.purgeYearsBefore(1990, [&calls](int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

} // namespace
