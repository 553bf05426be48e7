#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace ScheduleFormats {

// "2024年4月1日": the date with no leading zeros.
QString headerDate(QDate date);
// The Japanese era form: era name, era year, month, day and the full weekday name ("令和6年4月1日(月曜日)").
QString eraDate(QDate date);
// "午前" or "午後" followed by the 12-hour time "hh:mm" ("午後03:07", midnight "午前12:00"), in Japanese like the
// main window's clock.
QString clockLabel(QTime time);

} // namespace ScheduleFormats
