/*
 * Checks the byte form of a stored day: six bytes holding three codes, each right-aligned in two
 * columns, followed by the text. The first table runs encode and decode against one expected byte
 * string, so its rows hold in both directions. The second runs decode alone, with short and
 * malformed headers among its rows.
 */
#include "schedule/DayFile.h"
#include "tests/schedule/SchedulePrinters.h"

#include <gtest/gtest.h>

namespace {

struct StoredDay {
    const char *name;
    DayText day;
    QByteArray bytes;
};

class DayFileBytes : public testing::TestWithParam<StoredDay> { };

TEST_P(DayFileBytes, WritesAndReadsBackTheSameBytes)
{
    const StoredDay &stored = GetParam();
    EXPECT_EQ(DayFile::encode(stored.day), stored.bytes);
    EXPECT_EQ(DayFile::decode(stored.bytes), stored.day);
}

// The second byte of 予 in CP932 is 0x5C, the ASCII backslash, so handling the text byte by byte
// would show here. With the header the file comes to 6 + 600 + 3 = 609 bytes.
const QString longText = QString(300, u'予') + QStringLiteral("end");

// The UTF-8 mark EF BB BF comes after the six header bytes, not at the start of the file.
INSTANTIATE_TEST_SUITE_P(
    Days, DayFileBytes,
    testing::Values(StoredDay { "SingleSpace", { { 0, 0, 0 }, QStringLiteral(" ") }, " 0 0 0 " },
                    StoredDay { "LinesEndInCrLf",
                                { { 4, 4, 5 }, QStringLiteral("会議\n10時") },
                                QByteArray(" 4 4 5\x89\xef\x8b\x63\r\n10\x8e\x9e") },
                    StoredDay { "WindowsTilde", { { 1, 7, 2 }, QStringLiteral("～") }, " 1 7 2\x81\x60" },
                    StoredDay { "NotInCp932IsUtf8WithBom",
                                { { 3, 6, 1 }, QStringLiteral("한글") },
                                QByteArray(" 3 6 1\xEF\xBB\xBF\xED\x95\x9C\xEA\xB8\x80") },
                    StoredDay { "LongTextKeptWhole",
                                { { 5, 2, 3 }, longText },
                                " 5 2 3" + QByteArray(300, '\0').replace('\0', "\x97\x5c") + "end" }),
    [](const auto &info) { return std::string(info.param.name); });

struct ReadOnly {
    const char *name;
    QByteArray bytes;
    DayText day;
};

class DayFileReading : public testing::TestWithParam<ReadOnly> { };

TEST_P(DayFileReading, ReadsCodesAndText)
{
    EXPECT_EQ(DayFile::decode(GetParam().bytes), GetParam().day);
}

// The header is cut by bytes, not characters: in the garbage row the columns are "ab", the pair 82
// A0 and " 7", which read as 0, 0 and 7. Columns missing from a short header read as 0.
INSTANTIATE_TEST_SUITE_P(Headers, DayFileReading,
                         testing::Values(ReadOnly { "HeaderOnly", " 1 2 3", { { 1, 2, 3 }, {} } },
                                         ReadOnly { "CodesNine", " 9 9 9x", { { 9, 9, 9 }, QStringLiteral("x") } },
                                         ReadOnly { "ShortHeader", " 4", { { 4, 0, 0 }, {} } },
                                         ReadOnly { "DigitsWithoutSpace", "12-1 3", { { 12, -1, 3 }, {} } },
                                         ReadOnly { "Garbage", "ab\x82\xa0 7", { { 0, 0, 7 }, {} } }),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
