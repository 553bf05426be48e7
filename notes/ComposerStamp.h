#pragma once

#include <QDateTime>
#include <QString>

// The composer's date and time stamp, "m月d日(aaa)" and "hh時mm分 AMPM": month and day without leading zeros,
// the short Japanese day of the week, then the 12-hour time with "午前" or "午後" ("4月1日(月)09時05分 午前").
QString composerStamp(const QDateTime &now);
