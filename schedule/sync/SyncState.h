#pragma once

#include "platform/ports/FileSaver.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

// What the sync remembers between runs, in "DAY_SYNC.DAT" (JSON) in the program directory: the collection, the
// server's sync token, each of her days as last agreed with the server, everyone else's events as last read (so
// they show without the server) and the reminders already given. No password is ever kept here.
struct SyncState {
    struct Day {
        QString href;
        QByteArray etag;
        QByteArray fingerprint; // LocalDays::fingerprint of the day both sides held
    };
    struct Event {
        QByteArray etag;
        QByteArray data;
    };

    QString account; // the settings' URL and user the rest belongs to
    QString collection;
    QByteArray syncToken;
    QMap<QDate, Day> days;
    QMap<QString, Event> others;
    QStringList reminded;

    static QString path(const QString &programDirectory);
    // A missing or damaged file gives an empty state: the next sync compares everything again and loses nothing.
    static SyncState load(const QString &programDirectory);
    QByteArray toJson() const;
    static SaveResult save(const QString &programDirectory, FileSaver &saver, const QByteArray &json);
};
