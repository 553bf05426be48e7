/*
 * Plays a calendar server in memory, with items holding the current data and m_log the history of
 * changes. Each change gets the next version number, and both ETags and sync tokens are made from
 * it. The requests go through later(), so their callbacks run from the event loop after the call
 * has returned. They look at failure() and the items only then, so a change made in between shows
 * in the answer.
 */
#include "FakeCalendarServer.h"

#include <QSet>
#include <QTimer>

ServerError FakeCalendarServer::failure() const
{
    ServerError error;
    // Accepting a certificate lifts the refusal only while it is the very one the server shows.
    if (refusal == ServerError::Kind::Certificate && account.acceptedCertificate == certificate)
        return error;
    error.kind = refusal;
    error.certificate = certificate;
    return error;
}

void FakeCalendarServer::later(std::function<void()> answer)
{
    // Counts the request when it is made, not when it is answered.
    ++requests;
    QTimer::singleShot(0, &m_answers, std::move(answer));
}

void FakeCalendarServer::logChange(const QString &href)
{
    m_log.append({ ++m_version, href });
}

void FakeCalendarServer::store(const QString &href, const QByteArray &data)
{
    // Must come first, since the ETag is built from the version it raises: a store that becomes
    // version 7 gets "v7", quotes included.
    logChange(href);
    items[href] = { data, "\"v" + QByteArray::number(m_version) + '"' };
}

void FakeCalendarServer::erase(const QString &href)
{
    // The log entry outlives the item, which is how listChanges() can report a removal.
    logChange(href);
    items.remove(href);
}

void FakeCalendarServer::discover(std::function<void(QUrl, ServerError)> done)
{
    later([this, done] { done(failure().ok() ? QUrl(QString::fromLatin1(collection)) : QUrl(), failure()); });
}

void FakeCalendarServer::listChanges(const QUrl &, const QByteArray &syncToken,
                                     std::function<void(CollectionChanges, ServerError)> done)
{
    later([this, syncToken, done] {
        if (!failure().ok())
            return done({}, failure());
        CollectionChanges changes;
        changes.syncToken = QByteArray::number(m_version);
        changes.fullListing = syncToken.isEmpty();
        const int since = syncToken.toInt();
        QStringList seen;
        QSet<QString> known;
        // Names each href once, however often it changed. With a at version 1, b at 2 and a erased
        // at 3, token 1 gives b as changed, a as removed and 3 as the new token; an empty token
        // lists b alone.
        for (const auto &[version, href] : m_log) {
            if ((changes.fullListing || version > since) && !known.contains(href)) {
                known.insert(href);
                seen.append(href);
            }
        }
        for (const QString &href : seen) {
            if (items.contains(href))
                changes.changed.append({ href, items.value(href).etag });
            else if (!changes.fullListing)
                changes.removed.append(href);
        }
        done(changes, {});
    });
}

void FakeCalendarServer::get(const QString &href, std::function<void(QByteArray, QByteArray, ServerError)> done)
{
    later([this, href, done] {
        if (!failure().ok())
            return done({}, {}, failure());
        if (!items.contains(href))
            return done({}, {}, ServerError { ServerError::Kind::NotFound, 404, {} });
        done(items.value(href).data, items.value(href).etag, {});
    });
}

void FakeCalendarServer::put(const QString &href, const QByteArray &data, const QByteArray &etag,
                             std::function<void(QByteArray, ServerError)> done)
{
    later([this, href, data, etag, done] {
        if (!failure().ok())
            return done({}, failure());
        if (beforeNextPut)
            std::exchange(beforeNextPut, nullptr)();
        // An empty ETag means the item must be new. Otherwise it must equal the stored one, so a
        // put over an item erased meanwhile is a conflict.
        const bool matches = etag.isEmpty() ? !items.contains(href) : items.value(href).etag == etag;
        if (!matches)
            return done({}, ServerError { ServerError::Kind::Conflict, 412, {} });
        store(href, data);
        done(items.value(href).etag, {});
    });
}

void FakeCalendarServer::remove(const QString &href, const QByteArray &etag, std::function<void(ServerError)> done)
{
    later([this, href, etag, done] {
        if (!failure().ok())
            return done(failure());
        // An empty ETag removes whatever is there, and removing a missing item succeeds.
        if (items.contains(href) && !etag.isEmpty() && items.value(href).etag != etag)
            return done(ServerError { ServerError::Kind::Conflict, 412, {} });
        erase(href);
        done({});
    });
}
