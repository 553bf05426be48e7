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

// The occurrences of the events in iCalendar data that fall on the days `from` … `to`, recurrences, exceptions and
// time zones expanded, sorted by start. Her own day events are left out.
QList<Occurrence> occurrencesBetween(const QByteArray &data, QDate from, QDate to);
