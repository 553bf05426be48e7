#pragma once

#include "CalendarServer.h"

#include <QNetworkAccessManager>
#include <QObject>

class QNetworkReply;
class QNetworkRequest;

// The calendar server reached over HTTP: WebDAV requests by QNetworkAccessManager, answers read as they come.
// HTTPS certificates are verified; plain http is allowed to this computer's loopback address only.
class HttpCalendarServer : public QObject, public CalendarServer {
    Q_OBJECT
public:
    HttpCalendarServer();

    void setAccount(const CalendarAccount &account) override;
    void discover(std::function<void(QUrl, ServerError)> done) override;
    void listChanges(const QUrl &collection, const QByteArray &syncToken,
                     std::function<void(CollectionChanges, ServerError)> done) override;
    void get(const QString &href, std::function<void(QByteArray, QByteArray, ServerError)> done) override;
    void put(const QString &href, const QByteArray &data, const QByteArray &etag,
             std::function<void(QByteArray, ServerError)> done) override;
    void remove(const QString &href, const QByteArray &etag, std::function<void(ServerError)> done) override;

    // Answers bigger than this are refused rather than read.
    static constexpr qint64 answerLimit = 5 * 1024 * 1024;
    // True for https, and for http to the loopback address.
    static bool isSafeUrl(const QUrl &url);

private:
    struct Answer {
        int status = 0;
        QByteArray body;
        QByteArray etag;
        QUrl location;
        ServerError error;
    };
    using AnswerHandler = std::function<void(const Answer &)>;

    void send(const QByteArray &verb, const QUrl &url, const QList<std::pair<QByteArray, QByteArray>> &headers,
              const QByteArray &body, AnswerHandler handler);
    Answer finish(QNetworkReply *reply, bool tooLarge) const;
    void findCalendar(const QUrl &url, int redirectsLeft, bool triedWellKnown,
                      std::function<void(QUrl, ServerError)> done);
    void findInHome(const QUrl &home, std::function<void(QUrl, ServerError)> done);
    void listAll(const QUrl &collection, std::function<void(CollectionChanges, ServerError)> done);

    QNetworkAccessManager m_network;
    CalendarAccount m_account;
};
