#pragma once

#include "EventOccurrences.h"
#include "LocalDays.h"
#include "SyncState.h"
#include "platform/ports/CalendarServer.h"

#include <QObject>
#include <QSet>
#include <QTimer>

class Clock;

// Two-way sync of her day texts and marks with one calendar collection, and the read-only events of everyone else
// on it. A sync runs in small steps on the event loop (one request or one day at a time), never waiting on the
// network. Her edits are found by looking at the day folder every few seconds; the server is asked every minute.
class DaySync : public QObject {
    Q_OBJECT
public:
    DaySync(QString programDirectory, FileSaver &saver, CalendarServer &server);

    // Starts syncing with the account; an empty URL stops it. A new URL or user starts over with the server.
    void start(const CalendarAccount &account);
    // A sync now, or right after the one that runs.
    void syncNow();
    bool isRunning() const { return m_running; }

    QList<Occurrence> othersOn(QDate date) const;
    QList<Occurrence> othersBetween(QDate from, QDate to) const;
    // Reminders are remembered across restarts by the occurrence's key.
    bool wasReminded(const QString &key) const { return m_state.reminded.contains(key); }
    void markReminded(const QString &key);
    // After a failure: how long until the next try, doubling up to five minutes.
    int retryDelay() const { return m_retry.interval(); }

    static constexpr int localLookMs = 2000;
    static constexpr int serverLookMs = 60000;
    static constexpr int firstRetryMs = 5000;
    static constexpr int lastRetryMs = 300000;

signals:
    // One sync has ended, well or not.
    void synced();
    // Everyone else's events changed.
    void othersChanged();
    // A message for her to say once: a failure (repeated only after a success) or a both-sides change.
    void told(const QString &message);

private:
    void begin();
    void discovered(const QUrl &collection, const ServerError &error);
    void changesListed(const CollectionChanges &changes, const ServerError &error);
    void fetchNext();
    void fetched(const QString &href, const QByteArray &data, const QByteArray &etag, const ServerError &error);
    void takeRemote(const QString &href, const QByteArray &data, const QByteArray &etag);
    void takeRemoteDay(const QString &href, const DayEntry &remote, const QByteArray &etag);
    void takeRemoval(const QString &href);
    void pushNext();
    void pushed(QDate date, const QByteArray &fingerprint, const QByteArray &etag, const ServerError &error);
    void removedOnServer(QDate date, const ServerError &error);
    void finish();
    void fail(const ServerError &error);
    void lookAtLocalDays();

    bool writeLocal(const DayEntry &entry);
    DayEntry merged(const DayEntry &local, const DayEntry &remote) const;
    QList<QDate> datesToPush();
    QString hrefOf(QDate date) const;
    void tell(const QString &message);
    void saveState();
    void tellOthersChanged();

    QString m_programDirectory;
    FileSaver &m_saver;
    CalendarServer &m_server;
    LocalDays m_local;
    SyncState m_state;
    QByteArray m_savedState;
    CalendarAccount m_account;

    bool m_running = false;
    bool m_again = false;
    bool m_othersChanged = false;
    QByteArray m_nextToken;
    QList<RemoteItem> m_toFetch;
    QList<QDate> m_toPush;
    // Where each of everyone else's events can fall, by href; found at the first look after a change.
    mutable QHash<QString, EventSpan> m_spans;
    QSet<QDate> m_conflictTold;
    QSet<QDate> m_conflictRetried;
    QSet<ServerError::Kind> m_failureTold;
    QTimer m_localLook;
    QTimer m_serverLook;
    QTimer m_retry;
};
