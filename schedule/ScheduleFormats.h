#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace ScheduleFormats {

// "2024年4月1日": the date with no leading zeros.
QString headerDate(QDate date);
// The Japanese era form: era name, era year, month, day and the full weekday name ("令和6年4月1日(月曜日)").
QString eraDate(QDate date);
// "AM" or "PM" followed by the 12-hour time "hh:mm" ("PM03:07", midnight "AM12:00").
QString clockLabel(QTime time);

} // namespace ScheduleFormats
