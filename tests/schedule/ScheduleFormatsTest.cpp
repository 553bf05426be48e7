/*
 * Compares the Japanese date and clock labels with fixed texts, chosen around the points where
 * era, year or half of the day changes.
 */
#include "schedule/ScheduleFormats.h"
#include "tests/platform/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ScheduleFormats, EraDate)
{
    // The era changes between 30 April and 1 May 2019. Its first year is written 元 instead of 1,
    // so 2020 is year 2 and 2024 is year 6.
    const std::vector<std::pair<QDate, QString>> table {
        { QDate(2024, 4, 1), u"令和6年4月1日(月曜日)"_qs }, { QDate(2019, 5, 1), u"令和元年5月1日(水曜日)"_qs },
        { QDate(2020, 1, 1), u"令和2年1月1日(水曜日)"_qs }, { QDate(2019, 4, 30), u"平成31年4月30日(火曜日)"_qs },
        { QDate(1990, 1, 7), u"平成2年1月7日(日曜日)"_qs }, { QDate(2030, 12, 31), u"令和12年12月31日(火曜日)"_qs },
    };
    for (const auto &[date, text] : table)
        EXPECT_EQ(ScheduleFormats::eraDate(date), text) << qPrintable(date.toString(Qt::ISODate));
}

TEST(ScheduleFormats, ClockLabel)
{
    // Hours run from 12 through 11 in each half, so 0:05 is 12:05 and 15:07 is 03:07. Seconds are
    // dropped, not rounded.
    const std::vector<std::pair<QTime, QString>> table {
        { QTime(0, 5), u"午前12:05"_qs },  { QTime(9, 30), u"午前09:30"_qs }, { QTime(11, 59, 59), u"午前11:59"_qs },
        { QTime(12, 0), u"午後12:00"_qs }, { QTime(15, 7), u"午後03:07"_qs }, { QTime(23, 59), u"午後11:59"_qs },
    };
    for (const auto &[time, text] : table)
        EXPECT_EQ(ScheduleFormats::clockLabel(time), text) << qPrintable(time.toString());
}

TEST(ScheduleFormats, HeaderDateHasNoLeadingZeros)
{
    EXPECT_EQ(ScheduleFormats::headerDate(QDate(2024, 3, 5)), u"2024年3月5日"_qs);
    EXPECT_EQ(ScheduleFormats::headerDate(QDate(1990, 12, 31)), u"1990年12月31日"_qs);
}

} // namespace
