/*
 * Talks to a CalDAV server over HTTP: finds the calendar behind the account's address, lists what
 * changed in it, and reads, writes and deletes single entries. Each request goes through send(),
 * which returns at once; when the reply ends, finish() turns it into an Answer and the handler
 * passes the result to the caller's callback. Discovery and listing chain further requests from
 * inside their handlers. The account set by setAccount() is shared by the requests, so it has to
 * be set before the first one.
 */
#include "HttpCalendarServer.h"

#include "DavMultiStatus.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>

namespace {

// Counts time in which no data moves, so a slow download that keeps going is not cut off.
constexpr int requestTimeoutMs = 30000;

const QByteArray findCalendarBody
    = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                        "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>"
                        "<d:resourcetype/><d:current-user-principal/><c:calendar-home-set/>"
                        "</d:prop></d:propfind>");

const QByteArray listBody = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                              "<d:propfind xmlns:d=\"DAV:\"><d:prop>"
                                              "<d:resourcetype/><d:getetag/>"
                                              "</d:prop></d:propfind>");

// An empty token gives an empty sync-token element, which asks for the initial state, that is
// every member. The token is the server's own text and may hold "&" or "<", so it is escaped.
// Level 1 limits the report to direct members.
QByteArray syncBody(const QByteArray &token)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                             "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>")
        + QString::fromUtf8(token).toHtmlEscaped().toUtf8()
        + QByteArrayLiteral("</d:sync-token><d:sync-level>1</d:sync-level>"
                            "<d:prop><d:getetag/></d:prop></d:sync-collection>");
}

// Expects a final status: a redirect would come out as Other, so finish() keeps 3xx away from
// here. The status is kept on success too.
ServerError errorOfStatus(int status)
{
    ServerError error;
    error.status = status;
    if (status / 100 == 2)
        return error;
    if (status == 401 || status == 403)
        error.kind = ServerError::Kind::Unauthorized;
    else if (status == 412)
        error.kind = ServerError::Kind::Conflict;
    else if (status == 404 || status == 410)
        error.kind = ServerError::Kind::NotFound;
    else
        error.kind = ServerError::Kind::Other;
    return error;
}

bool isCalendar(const DavResponse &response)
{
    return response.resourceTypes.contains(QStringLiteral("calendar"));
}

QString fullHref(const QUrl &base, const QString &href)
{
    return base.resolved(QUrl(href)).toString();
}

} // namespace

HttpCalendarServer::HttpCalendarServer()
{
    // Redirects come back as ordinary answers, so that findCalendar() counts them and each new
    // address passes isSafeUrl() in send().
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

bool HttpCalendarServer::isSafeUrl(const QUrl &url)
{
    if (url.scheme() == u"https")
        return !url.host().isEmpty();
    if (url.scheme() != u"http")
        return false;
    const QString host = url.host();
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

void HttpCalendarServer::setAccount(const CalendarAccount &account)
{
    m_account = account;
}

// The handler runs later from the event loop, not inside this call, whether the request was sent
// or refused.
void HttpCalendarServer::send(const QByteArray &verb, const QUrl &url,
                              const QList<std::pair<QByteArray, QByteArray>> &headers, const QByteArray &body,
                              AnswerHandler handler)
{
    if (!isSafeUrl(url)) {
        Answer refused;
        refused.error.kind = ServerError::Kind::InsecureUrl;
        // Queued, so that a refused address reaches the caller in the same order as a network
        // answer: after send() has returned.
        QMetaObject::invokeMethod(
            this, [handler = std::move(handler), refused] { handler(refused); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(requestTimeoutMs);
    if (!m_account.user.isEmpty() || !m_account.password.isEmpty())
        request.setRawHeader("Authorization",
                             "Basic " + (m_account.user + u':' + m_account.password).toUtf8().toBase64());
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          verb == "PUT" ? QByteArrayLiteral("text/calendar; charset=utf-8")
                                        : QByteArrayLiteral("application/xml; charset=utf-8"));
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);

    QNetworkReply *reply = m_network.sendCustomRequest(request, verb, body);
    // Shared by two lambdas that outlive this call: the progress handler sets it, the finished
    // handler reads it.
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64 total) {
        // The total comes from the announced length and is -1 when unknown; an answer announced as
        // too large is stopped early, an unannounced one once it passes the limit. The flag has to
        // be set before abort(), which emits finished() straight away.
        if (received > answerLimit || total > answerLimit) {
            *tooLarge = true;
            reply->abort();
        }
    });
    // Certificate errors are passed over just when the SHA-256 digest equals the one stored in the
    // account. Otherwise the handshake fails and finish() reports the certificate.
    connect(reply, &QNetworkReply::sslErrors, reply, [this, reply](const QList<QSslError> &) {
        const QByteArray fingerprint = reply->sslConfiguration().peerCertificate().digest(QCryptographicHash::Sha256);
        if (!m_account.acceptedCertificate.isEmpty() && fingerprint == m_account.acceptedCertificate)
            reply->ignoreSslErrors();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, tooLarge, handler = std::move(handler)] {
        // We are inside the reply's own signal, so it may not be deleted here; deleteLater()
        // leaves it readable for finish() below.
        reply->deleteLater();
        handler(finish(reply, *tooLarge));
    });
}

// Judges the reply in a fixed order: too large first, because the abort would otherwise look like
// a network failure, then no HTTP status at all, then the status itself. Qt also reports a network
// error for answers such as 404, so that error is consulted only when the status is 0.
HttpCalendarServer::Answer HttpCalendarServer::finish(QNetworkReply *reply, bool tooLarge) const
{
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (tooLarge) {
        answer.error.kind = ServerError::Kind::TooLarge;
        return answer;
    }
    const QNetworkReply::NetworkError network = reply->error();
    if (answer.status == 0) {
        if (network == QNetworkReply::SslHandshakeFailedError) {
            answer.error.kind = ServerError::Kind::Certificate;
            // The same digest that the sslErrors handler in send() compares with
            // acceptedCertificate.
            answer.error.certificate = reply->sslConfiguration().peerCertificate().digest(QCryptographicHash::Sha256);
        } else {
            answer.error.kind = ServerError::Kind::Unreachable;
        }
        return answer;
    }
    answer.body = reply->readAll();
    answer.etag = reply->rawHeader("ETag");
    // Location may be relative and is resolved against the address that answered.
    answer.location = reply->url().resolved(QUrl(QString::fromUtf8(reply->rawHeader("Location"))));
    // A redirect is left without an error; findCalendar() recognises it by its status.
    if (answer.status / 100 != 3)
        answer.error = errorOfStatus(answer.status);
    return answer;
}

void HttpCalendarServer::discover(std::function<void(QUrl, ServerError)> done)
{
    findCalendar(m_account.url, 5, false, std::move(done));
}

void HttpCalendarServer::findCalendar(const QUrl &url, int redirectsLeft, bool triedWellKnown,
                                      std::function<void(QUrl, ServerError)> done)
{
    // Depth 0 asks about this address alone, so the first response describes it.
    send("PROPFIND", url, { { "Depth", "0" } }, findCalendarBody,
         [this, url, redirectsLeft, triedWellKnown, done = std::move(done)](const Answer &answer) {
             // Starting from 5, five redirects are followed over the whole search; a sixth falls
             // through to the steps below.
             if (answer.status / 100 == 3 && redirectsLeft > 0)
                 return findCalendar(answer.location, redirectsLeft - 1, triedWellKnown, done);
             const DavMultiStatus found = DavMultiStatus::parse(answer.body);
             const DavResponse *self = found.responses.isEmpty() ? nullptr : &found.responses.first();
             if (answer.error.ok() && self && isCalendar(*self))
                 return done(url, {});
             if (answer.error.ok() && self && !self->calendarHome.isEmpty())
                 return findInHome(url.resolved(QUrl(self->calendarHome)), done);
             // A principal equal to the address just asked would repeat the same request. Once a
             // principal is followed, the well-known address is no longer tried.
             if (answer.error.ok() && self && !self->principal.isEmpty() && url.resolved(QUrl(self->principal)) != url)
                 return findCalendar(url.resolved(QUrl(self->principal)), redirectsLeft, true, done);
             // A refused login, an unreachable host, a bad certificate or an insecure address
             // would not be cured by another path on the same host, so these are reported as they
             // are. A 404, for one, goes on to the well-known address.
             if (!triedWellKnown && answer.error.kind != ServerError::Kind::Unauthorized
                 && answer.error.kind != ServerError::Kind::Unreachable
                 && answer.error.kind != ServerError::Kind::Certificate
                 && answer.error.kind != ServerError::Kind::InsecureUrl)
                 return findCalendar(url.resolved(QUrl(QStringLiteral("/.well-known/caldav"))), redirectsLeft, true,
                                     done);
             ServerError error = answer.error;
             // The server answered properly but named no calendar, which the caller must not take
             // for success.
             if (error.ok())
                 error.kind = ServerError::Kind::NotFound;
             done({}, error);
         });
}

// Depth 1 returns the home and its direct children; the first calendar in the server's order wins,
// and its href is resolved against the home.
void HttpCalendarServer::findInHome(const QUrl &home, std::function<void(QUrl, ServerError)> done)
{
    send("PROPFIND", home, { { "Depth", "1" } }, findCalendarBody,
         [home, done = std::move(done)](const Answer &answer) {
             if (!answer.error.ok())
                 return done({}, answer.error);
             for (const DavResponse &response : DavMultiStatus::parse(answer.body).responses) {
                 if (response.status / 100 == 2 && isCalendar(response))
                     return done(home.resolved(QUrl(response.href)), {});
             }
             ServerError none;
             none.kind = ServerError::Kind::NotFound;
             done({}, none);
         });
}

// Asks for the changes since syncToken and falls back to listAll() when the server cannot tell
// them. An empty token makes the report a full listing.
void HttpCalendarServer::listChanges(const QUrl &collection, const QByteArray &syncToken,
                                     std::function<void(CollectionChanges, ServerError)> done)
{
    send("REPORT", collection, {}, syncBody(syncToken),
         [this, collection, syncToken, done = std::move(done)](const Answer &answer) {
             // A server without sync-collection, or one that forgot the token, is asked for its whole listing.
             // An unknown token is refused with 403 (valid-sync-token); a wrong login is 401.
             const bool serverAnswered = answer.status != 0 && answer.status != 401;
             // The raw status is tested because errorOfStatus() gives 401 and 403 the same kind.
             // An answer that is too large may carry a good status, so it is excluded by its kind
             // and reported.
             if (!answer.error.ok() && serverAnswered && answer.error.kind != ServerError::Kind::TooLarge)
                 return listAll(collection, done);
             if (!answer.error.ok())
                 return done({}, answer.error);
             const DavMultiStatus found = DavMultiStatus::parse(answer.body);
             if (!found.valid || found.syncToken.isEmpty())
                 return listAll(collection, done);
             CollectionChanges changes;
             changes.syncToken = found.syncToken;
             changes.fullListing = syncToken.isEmpty();
             for (const DavResponse &response : found.responses) {
                 const QString href = fullHref(collection, response.href);
                 // The collection may list itself, and it is not an entry of its own.
                 if (href == collection.toString() || response.resourceTypes.contains(QStringLiteral("collection")))
                     continue;
                 // A removed member is reported by a 404 or 410 on its own response. Any status
                 // outside these and 2xx, such as 500, puts the entry in neither list.
                 if (response.status == 404 || response.status == 410)
                     changes.removed.append(href);
                 else if (response.status / 100 == 2)
                     changes.changed.append({ href, response.etag });
             }
             done(changes, {});
         });
}

// Lists every entry without a token: removed stays empty and no sync token is filled in.
void HttpCalendarServer::listAll(const QUrl &collection, std::function<void(CollectionChanges, ServerError)> done)
{
    send("PROPFIND", collection, { { "Depth", "1" } }, listBody,
         [collection, done = std::move(done)](const Answer &answer) {
             if (!answer.error.ok())
                 return done({}, answer.error);
             const DavMultiStatus found = DavMultiStatus::parse(answer.body);
             // Without this check a web page answered with status 200 could pass for an empty
             // calendar in a full listing.
             if (!found.valid) {
                 ServerError malformed;
                 malformed.kind = ServerError::Kind::Malformed;
                 return done({}, malformed);
             }
             CollectionChanges changes;
             changes.fullListing = true;
             for (const DavResponse &response : found.responses) {
                 const QString href = fullHref(collection, response.href);
                 if (response.status / 100 == 2 && href != collection.toString()
                     && !response.resourceTypes.contains(QStringLiteral("collection")))
                     changes.changed.append({ href, response.etag });
             }
             done(changes, {});
         });
}

// Needs a full address, such as the listings give. On an HTTP error the callback still gets the
// body the server sent, so the error has to be looked at first.
void HttpCalendarServer::get(const QString &href, std::function<void(QByteArray, QByteArray, ServerError)> done)
{
    send("GET", QUrl(href), {}, {},
         [done = std::move(done)](const Answer &answer) { done(answer.body, answer.etag, answer.error); });
}

void HttpCalendarServer::put(const QString &href, const QByteArray &data, const QByteArray &etag,
                             std::function<void(QByteArray, ServerError)> done)
{
    // Without an etag the entry is created only if nothing exists there; with one it is replaced
    // only while the server still holds that version. If the condition fails, the server answers
    // 412, which arrives as Conflict.
    const std::pair<QByteArray, QByteArray> condition = etag.isEmpty()
        ? std::pair { QByteArray("If-None-Match"), QByteArray("*") }
        : std::pair { QByteArray("If-Match"), etag };
    send("PUT", QUrl(href), { condition }, data,
         [done = std::move(done)](const Answer &answer) { done(answer.etag, answer.error); });
}

void HttpCalendarServer::remove(const QString &href, const QByteArray &etag, std::function<void(ServerError)> done)
{
    QList<std::pair<QByteArray, QByteArray>> headers;
    // With no etag the entry is deleted whatever its version.
    if (!etag.isEmpty())
        headers.append({ "If-Match", etag });
    send("DELETE", QUrl(href), headers, {}, [done = std::move(done)](const Answer &answer) {
        // Gone already is as good as deleted.
        done(answer.error.kind == ServerError::Kind::NotFound ? ServerError {} : answer.error);
    });
}
