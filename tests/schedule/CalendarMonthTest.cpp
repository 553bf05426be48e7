/*
 * Checks the calendar's month arithmetic with tables of known answers: month lengths, the grid
 * cells of the first and last day, and the steps between months and years. Cells count from 0 with
 * Sunday first, so a month's first cell is the weekday of its first day.
 */
#include "schedule/CalendarMonth.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MonthLength {
    int year;
    int month;
    int days;
};

TEST(CalendarMonth, DaysInMonth)
{
    // 2000 is a leap year because 400 divides it; 1900 and 2100 are not, although 4 divides them.
    const std::vector<MonthLength> table {
        { 2000, 2, 29 }, { 1900, 2, 28 }, { 2100, 2, 28 }, { 2024, 2, 29 },  { 2023, 2, 28 },
        { 2024, 1, 31 }, { 2024, 4, 30 }, { 2024, 9, 30 }, { 2024, 11, 30 }, { 2024, 12, 31 },
    };
    for (const MonthLength &row : table) {
        SCOPED_TRACE(testing::Message() << row.year << "-" << row.month);
        EXPECT_EQ(CalendarMonth::daysInMonth(row.year, row.month), row.days);
    }
}

struct Grid {
    YearMonth month;
    int firstCell;
    int lastCell;
};

TEST(CalendarMonth, FirstAndLastCells)
{
    // The last cell is the first cell plus the days minus one: January 2000 starts in cell 6 and
    // has 31 days, so it ends in cell 36.
    const std::vector<Grid> table {
        { { 2000, 1 }, 6, 36 }, // starts on a Saturday, 31 days
        { { 2015, 2 }, 0, 27 }, // starts on a Sunday, 28 days
        { { 2020, 2 }, 6, 34 }, // Saturday, leap February
        { { 2026, 3 }, 0, 30 }, // Sunday, 31 days
        { { 2030, 12 }, 0, 30 }, // Sunday
    };
    for (const Grid &row : table) {
        SCOPED_TRACE(testing::Message() << row.month.year << "-" << row.month.month);
        const CalendarMonth month(row.month);
        EXPECT_EQ(month.firstCell(), row.firstCell);
        EXPECT_EQ(month.lastCell(), row.lastCell);
        EXPECT_EQ(month.caption(row.firstCell), QStringLiteral(" 1"));
        // The caption puts a space before two-digit days as well, so the 31st reads " 31".
        EXPECT_EQ(month.caption(row.lastCell), u' ' + QString::number(month.days()));
        // For months that start on a Sunday this asks for cell -1, which must give no day rather
        // than fail.
        EXPECT_EQ(month.dayAt(row.firstCell - 1), std::nullopt);
        EXPECT_EQ(month.dayAt(row.lastCell + 1), std::nullopt);
        EXPECT_EQ(month.caption(row.lastCell + 1), QString());
    }
}

struct Step {
    const char *name;
    // The function under test is itself part of the row, so one test body serves all four buttons.
    YearMonth (*step)(YearMonth);
    YearMonth from;
    YearMonth to;
};

class Navigation : public testing::TestWithParam<Step> { };

TEST_P(Navigation, StaysWithinTheCalendarYears)
{
    EXPECT_EQ(GetParam().step(GetParam().from), GetParam().to);
}

using namespace CalendarNavigation;
// At the ends of the range a month step wraps inside the same year, so December 2030 leads to
// January 2030, whereas a year step stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Buttons, Navigation,
    testing::Values(Step { "NextMonth", nextMonth, { 2024, 4 }, { 2024, 5 } },
                    Step { "NextMonthAfterDecember", nextMonth, { 2024, 12 }, { 2025, 1 } },
                    Step { "NextMonthInDecember2030", nextMonth, { 2030, 12 }, { 2030, 1 } },
                    Step { "PreviousMonthBeforeJanuary", previousMonth, { 2024, 1 }, { 2023, 12 } },
                    Step { "PreviousMonthInJanuary1990", previousMonth, { 1990, 1 }, { 1990, 12 } },
                    Step { "NextYear", nextYear, { 2029, 7 }, { 2030, 7 } },
                    Step { "NextYearAt2030", nextYear, { 2030, 7 }, { 2030, 7 } },
                    Step { "PreviousYear", previousYear, { 1991, 2 }, { 1990, 2 } },
                    Step { "PreviousYearAt1990", previousYear, { 1990, 2 }, { 1990, 2 } }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
