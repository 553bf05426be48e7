#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// One occurrence of somebody else's event, in local time.
struct Occurrence {
    QString uid;
    QString summary;
    QDateTime start;
    bool allDay = false;

    // The same on every run, so that a reminder given once is known after a restart.
    QString key() const { return uid + u'|' + QString::number(start.toSecsSinceEpoch()); }
    // "10:30 会議" or, all day, the summary alone.
    QString line() const;
    bool operator==(const Occurrence &) const = default;
};

// Where the events of iCalendar data can fall, found once so that a day's look need not read every event again.
struct EventSpan {
    QDate first; // the earliest start; invalid for data without events
    bool recurs = false; // a rule or extra dates: it may fall on any later day

    // Whether an occurrence may start on the days `from` … `to` (a day either side for time zones).
    bool mayFall(QDate from, QDate to) const
    {
        return first.isValid() && first <= to.addDays(1) && (recurs || first >= from.addDays(-1));
    }
};
EventSpan spanOf(const QByteArray &data);

// The occurrences of the events in iCalendar data that fall on the days `from` … `to`, recurrences, exceptions and
// time zones expanded, sorted by start. Her own day events are left out.
QList<Occurrence> occurrencesBetween(const QByteArray &data, QDate from, QDate to);
