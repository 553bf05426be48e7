/*
 * Formats clock times and dates as fixed-width text and reads typed ones back. The formatters give
 * an empty string for an invalid value. The parsers first match a pattern and then let QTime or
 * QDate judge the range, so a caller gets a valid value or nothing.
 */
#include "TimeText.h"

#include <QRegularExpression>

#include <array>

namespace {

// The scheduler and the chime format the clock twice a second; QTime::toString would run its general formatter.
// `value` is not negative; it gets leading zeros up to `digits`.
void appendDigits(QString &text, int value, int digits)
{
    // Digits come out lowest first and are read back in reverse: 7 with two digits collects '7',
    // then '0', and appends "07". Ten places hold the largest int, so `digits` must not exceed
    // ten.
    std::array<char16_t, 10> reversed {};
    std::size_t count = 0;
    do {
        reversed[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0 || count < static_cast<std::size_t>(digits));
    while (count > 0)
        text += QChar(reversed[--count]);
}

} // namespace

namespace TimeText {

QString clockText(const QTime &time)
{
    if (!time.isValid())
        return {};
    QString text = hourMinuteText(time);
    text += u':';
    appendDigits(text, time.second(), 2);
    return text;
}

QString hourMinuteText(const QTime &time)
{
    if (!time.isValid())
        return {};
    QString text;
    appendDigits(text, time.hour(), 2);
    text += u':';
    appendDigits(text, time.minute(), 2);
    return text;
}

QString dateText(const QDate &date)
{
    if (!date.isValid())
        return {};
    QString text;
    appendDigits(text, date.year(), 4);
    text += u'-';
    appendDigits(text, date.month(), 2);
    text += u'-';
    appendDigits(text, date.day(), 2);
    return text;
}

qint64 untilNextMinute(const QTime &time)
{
    // 12:34:56.789 gives 60000 - 56789 = 3211; exactly on a minute the result is 60000, not 0.
    return 60'000 - (time.second() * 1000 + time.msec());
}

std::optional<QTime> parseTimeOfDay(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Without seconds the third capture is empty and toInt() makes it 0. The pattern lets "25:00"
    // through; isValid() rejects it.
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QDate> parseDate(const QString &text)
{
    // The \2 demands the same separator twice, so "2024-4/1" fails.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})([-/])(\\d{1,2})\\2(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace TimeText
