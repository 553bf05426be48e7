/*
 * Steps a year and month within bounds and maps the days of one month onto grid cells.
 */
#include "CalendarMonth.h"

#include <QDate>

namespace CalendarNavigation {

YearMonth nextMonth(YearMonth view)
{
    if (view.month < 12)
        return { view.year, view.month + 1 };
    // The year comes from nextYear, which stops at the last one: December 2030 gives January 2030.
    return { nextYear(view).year, 1 };
}

YearMonth previousMonth(YearMonth view)
{
    if (view.month > 1)
        return { view.year, view.month - 1 };
    return { previousYear(view).year, 12 };
}

YearMonth nextYear(YearMonth view)
{
    return { view.year < lastYear ? view.year + 1 : view.year, view.month };
}

YearMonth previousYear(YearMonth view)
{
    return { view.year > firstYear ? view.year - 1 : view.year, view.month };
}

} // namespace CalendarNavigation

bool CalendarMonth::isLeapYear(int year)
{
    // 2000 is a leap year, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int CalendarMonth::daysInMonth(int year, int month)
{
    switch (month) {
    case 2:
        return isLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

// QDate counts Monday as 1 to Sunday as 7, so the remainder by 7 makes Sunday column 0. January
// 2000 began on a Saturday: first cell 6, last cell 36.
CalendarMonth::CalendarMonth(YearMonth month)
    : m_month(month)
    , m_days(daysInMonth(month.year, month.month))
    , m_firstCell(QDate(month.year, month.month, 1).dayOfWeek() % columns)
{
}

std::optional<int> CalendarMonth::dayAt(int cell) const
{
    if (cell < m_firstCell || cell > lastCell())
        return std::nullopt;
    return cell - m_firstCell + 1;
}

QString CalendarMonth::caption(int cell) const
{
    const std::optional<int> day = dayAt(cell);
    return day ? u' ' + QString::number(*day) : QString();
}
