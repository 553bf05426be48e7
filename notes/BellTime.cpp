/*
 * Reads, lays out and compares bell times held as text. normalised turns a typed answer into the
 * fixed sixteen-character layout, which datePart and timePart cut by position and isDue compares
 * with the clock. Answers and stored times go through the same two readers, so both meet the same
 * range checks.
 */
#include "BellTime.h"

#include <QRegularExpression>

namespace {

constexpr QStringView dateLayout = u"yyyy/MM/dd";
constexpr QStringView timeLayout = u"HH:mm";

// Years of one or two digits mean 1930–2029, as the Windows date reader takes them.
int fullYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

std::optional<QDate> readDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{1,4})[/.-](\d{1,2})[/.-](\d{1,2})\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    // A year of three digits is refused, being neither a short year nor a full one.
    if (!match.hasMatch() || match.capturedLength(1) == 3)
        return std::nullopt;
    const QDate date(fullYear(match.captured(1).toInt(), match.capturedLength(1)), match.captured(2).toInt(),
                     match.captured(3).toInt());
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<QTime> readTime(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Without seconds the third group is empty and toInt() gives 0, so "9:05" is read as 09:05:00.
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return time.isValid() ? std::optional(time) : std::nullopt;
}

} // namespace

namespace BellTime {

QString datePart(const QString &bellTime)
{
    return bellTime.left(10);
}

QString timePart(const QString &bellTime)
{
    // In "2024/01/05 09:05" the blank has index 10 and the time starts at 11. A text of eleven
    // characters or fewer gives an empty time.
    return bellTime.mid(11, 5);
}

QString suggestion(const QString &bellTime, const QDateTime &now)
{
    return bellTime.isEmpty() ? now.date().toString(dateLayout) + u' ' + now.time().toString(timeLayout) : bellTime;
}

std::optional<QString> normalised(const QString &answer)
{
    const QString trimmed = answer.trimmed();
    const qsizetype blank = trimmed.indexOf(QRegularExpression(QStringLiteral(R"(\s)")));
    // The answer is split at its first blank; further blanks stay with the time, whose pattern
    // skips them.
    const std::optional<QDate> date = readDate(blank < 0 ? trimmed : trimmed.left(blank));
    if (!date)
        return std::nullopt;
    // A date without a time means midnight.
    QTime time(0, 0);
    if (blank >= 0) {
        const std::optional<QTime> read = readTime(trimmed.mid(blank));
        if (!read)
            return std::nullopt;
        time = *read;
    }
    // Seconds are dropped here: 09:05:30 is kept as 09:05.
    return date->toString(dateLayout) + u' ' + time.toString(timeLayout);
}

bool isDue(const QString &bellTime, const QDateTime &now)
{
    const QString date = datePart(bellTime);
    const QString time = timePart(bellTime);
    if (date.isEmpty() || time.isEmpty() || date.startsWith(storedNone))
        return false;
    const std::optional<QDate> day = readDate(date);
    const std::optional<QTime> clock = readTime(time);
    if (!day || !clock)
        return false;
    const QDate today = now.date();
    // A bell set for 23:00 yesterday is due at 08:00 today, because a later day needs no
    // comparison of times.
    return today > *day || (today == *day && now.time() >= *clock);
}

} // namespace BellTime
