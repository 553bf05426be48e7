#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A note's bell time is text, normally "YYYY/MM/DD hh:mm"; "X" or the empty text stand for no bell.
namespace BellTime {

inline constexpr QStringView storedNone = u"X";

// Characters 1–10 and 12–16 of the bell time.
QString datePart(const QString &bellTime);
QString timePart(const QString &bellTime);

// The bell dialog's default: the bell time, or the current date and time when there is none.
QString suggestion(const QString &bellTime, const QDateTime &now);

// An answer of the bell dialog that is a valid date and time ("2024/1/5 9:05", "2024-01-05 09:05:30" …), in the
// fixed layout the bell check reads; nullopt when it is not a date and time.
std::optional<QString> normalised(const QString &answer);

// True when the clock has reached the bell time: a later day, or the same day at or after its time. A time
// whose parts cannot be read as a date and a time never rings.
bool isDue(const QString &bellTime, const QDateTime &now);

} // namespace BellTime
