#pragma once

#include "schedule/DayFile.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One day of hers as the calendar server keeps it: the day text with its codes and the day's mark.
struct DayEntry {
    QDate date;
    DayText day;
    int markColour = 0;
    int markSymbol = 0;
    // When it was last changed; in UTC.
    QDateTime modified;

    bool sameContent(const DayEntry &other) const
    {
        return date == other.date && day == other.day && markColour == other.markColour
            && markSymbol == other.markSymbol;
    }
};

// A day text as one all-day event: DTSTART;VALUE=DATE, a UID made from the date (the same on every computer she
// runs on), SUMMARY the first line, DESCRIPTION the whole text, the style codes and the mark in X- properties.
namespace DayEvent {

QString uidOf(QDate date);
// The date of one of her UIDs; nothing for anyone else's.
std::optional<QDate> dateOfUid(const QString &uid);
// The resource name her event has in the collection.
QString resourceName(QDate date);

QByteArray encode(const DayEntry &entry);
// Her days as one iCalendar file, one event each, for other calendars to read.
QByteArray encodeAll(const QList<DayEntry> &entries);
// Her event read back; nothing when the data is not an event of hers. A SUMMARY changed by another client
// replaces the text's first line.
std::optional<DayEntry> decode(const QByteArray &data);

} // namespace DayEvent
