#pragma once

#include <QString>

#include <optional>

// A year and month on show, kept within the calendar's years 1990–2030 by the navigation below.
struct YearMonth {
    int year = 0;
    int month = 0;

    bool operator==(const YearMonth &) const = default;
};

namespace CalendarNavigation {

inline constexpr int firstYear = 1990;
inline constexpr int lastYear = 2030;

YearMonth nextMonth(YearMonth view);
YearMonth previousMonth(YearMonth view);
YearMonth nextYear(YearMonth view);
YearMonth previousYear(YearMonth view);

} // namespace CalendarNavigation

// The grid of one month: 6 rows of 7 cells, Sunday first, cell = row * 7 + column.
class CalendarMonth {
public:
    static constexpr int columns = 7;
    static constexpr int rows = 6;
    static constexpr int cellCount = columns * rows;

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    explicit CalendarMonth(YearMonth month);

    YearMonth yearMonth() const { return m_month; }
    int days() const { return m_days; }
    int firstCell() const { return m_firstCell; }
    int lastCell() const { return m_firstCell + m_days - 1; }
    int cellOfDay(int day) const { return m_firstCell + day - 1; }
    std::optional<int> dayAt(int cell) const;
    // The day number with one leading space (" 1" … " 31"); empty for cells outside the month.
    QString caption(int cell) const;

private:
    YearMonth m_month;
    int m_days;
    int m_firstCell;
};
