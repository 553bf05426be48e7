#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The time services compare the clock as text: "hh:mm:ss" (24-hour, two digits each) for times, "yyyy-mm-dd" for
// dates. Entries are kept as "hh:mm".
namespace TimeText {

QString clockText(const QTime &time);
QString hourMinuteText(const QTime &time);
QString dateText(const QDate &date);

// What the time fields accept: "h:mm" or "h:mm:ss" with one or two digits each, spaces around allowed.
std::optional<QTime> parseTimeOfDay(const QString &text);
// What the date field accepts: year, month and day joined by "-" or "/", e.g. "2024-4-1".
std::optional<QDate> parseDate(const QString &text);

// Milliseconds from `time` to the next full minute.
qint64 untilNextMinute(const QTime &time);

} // namespace TimeText
