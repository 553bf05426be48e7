/*
 * Checks the marks of a month, held as a string of 62 characters with two for each day: colour
 * first, then symbol. MonthMarks reads and edits that string in memory, and MarkStore keeps it in
 * a file by year and month. Setting a mark does not save it; saveMarks() has to follow.
 */
#include "platform/ports/AtomicFileSaver.h"
#include "schedule/MonthMarks.h"
#include "tests/platform/QtPrinters.h"
#include "tests/support/TempProgramDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MarkReading {
    const char *name;
    QString value;
    int day;
    bool shown;
    QColor colour;
    QString symbol;
};

class MarkReadings : public testing::TestWithParam<MarkReading> { };

TEST_P(MarkReadings, ReadsTheTwoCharactersOfTheDay)
{
    const MarkReading &row = GetParam();
    const DayMark mark = MonthMarks(row.value).mark(row.day);
    EXPECT_EQ(mark.shown, row.shown);
    // Colour and symbol are compared only for a shown mark, so rows without one leave them empty.
    if (row.shown) {
        EXPECT_EQ(mark.colour, row.colour);
        EXPECT_EQ(mark.symbol, row.symbol);
    }
}

// Day 31 lands at offsets 60 and 61. Pass exactly two characters, or the value changes length and
// later days shift.
QString valueWith(int day, const char *twoCharacters)
{
    QString value(MonthMarks::valueLength, u'0');
    value.replace(2 * (day - 1), 2, QString::fromLatin1(twoCharacters));
    return value;
}

// Symbols 0 and 1 both draw the circle. Colour 0 means no mark whatever the symbol, and an unknown
// colour or symbol hides the mark as well. The short value covers days 1 and 2 only, so day 31 has
// none.
INSTANTIATE_TEST_SUITE_P(
    Values, MarkReadings,
    testing::Values(MarkReading { "FirstDayCyanCircle", valueWith(1, "10"), 1, true, { 0, 255, 255 }, u"●"_qs },
                    MarkReading { "SymbolOneIsACircleToo", valueWith(2, "21"), 2, true, { 192, 192, 192 }, u"●"_qs },
                    MarkReading { "LastDayGreenStar", valueWith(31, "32"), 31, true, { 0, 255, 0 }, u"★"_qs },
                    MarkReading { "Square", valueWith(15, "13"), 15, true, { 0, 255, 255 }, u"■"_qs },
                    MarkReading { "NeighbourIsNotMarked", valueWith(31, "32"), 30, false, {}, {} },
                    MarkReading { "ColourZeroIsNoMark", valueWith(3, "02"), 3, false, {}, {} },
                    MarkReading { "UnknownColour", valueWith(4, "92"), 4, false, {}, {} },
                    MarkReading { "UnknownSymbol", valueWith(5, "3x"), 5, false, {}, {} },
                    MarkReading { "ShortValue", u"1232"_qs, 31, false, {}, {} }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MonthMarks, SettingADayChangesOnlyItsTwoCharacters)
{
    // The "x9" of day 2 is no valid mark, yet it must survive edits to other days. The 56 zeros
    // are days 3 to 30.
    MonthMarks marks(valueWith(2, "x9"));
    marks.setMark(1, 3, 2);
    marks.setMark(31, 1, 3);
    EXPECT_EQ(marks.value(), u"32x9"_qs + QString(56, u'0') + u"13"_qs);
    marks.setMark(31, 0, 0);
    EXPECT_EQ(marks.value().right(2), u"00"_qs);

    // An empty value is filled with zeros to full length when a day is set.
    MonthMarks empty { QString() };
    empty.setMark(2, 2, 1);
    EXPECT_EQ(empty.value(), u"0021"_qs + QString(58, u'0'));

    // The half day at the end of a short value had no mark and gets none when the value is filled up.
    MonthMarks cut { u"00213"_qs };
    cut.setMark(31, 1, 3);
    EXPECT_FALSE(cut.mark(3).shown);
    EXPECT_EQ(cut.value(), u"0021"_qs + QString(56, u'0') + u"13"_qs);
}

TEST(MarkStore, KeepsEachMonthInTheMarksFile)
{
    TempProgramDir directory;
    AtomicFileSaver saver;
    const MarkStore store(directory.path(), saver);
    // With no file yet, a month loads as 62 zeros rather than an empty value.
    EXPECT_EQ(store.loadMarks(1996, 3).value(), QString(62, u'0'));

    MonthMarks marks;
    marks.setMark(31, 3, 2);
    store.saveMarks(1996, 3, marks);
    EXPECT_EQ(store.loadMarks(1996, 3).value(), marks.value());
    EXPECT_FALSE(store.loadMarks(1996, 4).mark(31).shown);

    QFile file(directory.filePath(u"DAY_MARK.DAT"_qs));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The year is part of the section name and the month is the key, without a leading zero.
    EXPECT_EQ(file.readAll(), "[DAY_MARK1996]\r\nMARK3=" + QByteArray(60, '0') + "32\r\n");
}

} // namespace
