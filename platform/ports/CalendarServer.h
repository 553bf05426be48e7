#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

// Where her calendar lives and who she is there. The password is held in memory only, never written anywhere.
struct CalendarAccount {
    QUrl url;
    QString user;
    QString password;
    // The SHA-256 fingerprint of the one self-signed certificate the user accepted, or empty.
    QByteArray acceptedCertificate;
};

// What went wrong with a request, in the words the program shows once.
struct ServerError {
    enum class Kind {
        None,
        InsecureUrl, // plain http to another computer than this one
        Unreachable, // connection refused, host unknown, time-out
        Certificate, // the certificate was not trusted
        Unauthorized, // 401 or 403
        Conflict, // 412: the event changed on the server since it was read
        NotFound, // 404 or 410
        TooLarge, // the answer passed the size the program reads
        Malformed, // an answer the program cannot read
        Other,
    };
    Kind kind = Kind::None;
    int status = 0;
    // For a refused certificate: its fingerprint, so the user can accept it.
    QByteArray certificate;

    bool ok() const { return kind == Kind::None; }
};

// One event resource of the collection as the server names it.
struct RemoteItem {
    QString href;
    QByteArray etag;
};

// What changed on the collection since a sync token. A full listing (no token, or the server offers no
// sync-collection) names every item, so that whatever it leaves out was deleted.
struct CollectionChanges {
    QByteArray syncToken;
    QList<RemoteItem> changed;
    QStringList removed;
    bool fullListing = false;
};

// A calendar collection on a CalDAV server. Every call returns at once and answers through its callback on the
// event loop; a callback is never called after the server object is gone.
class CalendarServer {
public:
    virtual ~CalendarServer() = default;

    virtual void setAccount(const CalendarAccount &account) = 0;
    // The collection the account's URL names: the URL itself when it is a calendar, else the first calendar of the
    // principal found through .well-known/caldav, current-user-principal and calendar-home-set.
    virtual void discover(std::function<void(QUrl collection, ServerError)> done) = 0;
    // Changes of `collection` since `syncToken` (empty: everything).
    virtual void listChanges(const QUrl &collection, const QByteArray &syncToken,
                             std::function<void(CollectionChanges, ServerError)> done)
        = 0;
    virtual void get(const QString &href, std::function<void(QByteArray data, QByteArray etag, ServerError)> done) = 0;
    // Writes the event only if the item still has `etag`; an empty `etag` writes only a new item.
    virtual void put(const QString &href, const QByteArray &data, const QByteArray &etag,
                     std::function<void(QByteArray newEtag, ServerError)> done)
        = 0;
    virtual void remove(const QString &href, const QByteArray &etag, std::function<void(ServerError)> done) = 0;
};
