#pragma once

#include "platform/ports/CalendarServer.h"

#include <QMap>
#include <QObject>

// A calendar collection in memory. Answers come on the next turn of the event loop, as a network's would; `down`
// and `refusal` make every request fail the way a stopped server or a wrong password does.
class FakeCalendarServer : public CalendarServer {
public:
    static constexpr auto collection = "https://calendar.test/user/calendar/";

    struct Item {
        QByteArray data;
        QByteArray etag;
    };

    void setAccount(const CalendarAccount &account) override { this->account = account; }
    void discover(std::function<void(QUrl, ServerError)> done) override;
    void listChanges(const QUrl &url, const QByteArray &syncToken,
                     std::function<void(CollectionChanges, ServerError)> done) override;
    void get(const QString &href, std::function<void(QByteArray, QByteArray, ServerError)> done) override;
    void put(const QString &href, const QByteArray &data, const QByteArray &etag,
             std::function<void(QByteArray, ServerError)> done) override;
    void remove(const QString &href, const QByteArray &etag, std::function<void(ServerError)> done) override;

    // What another client does: the item changes and gets a new ETag.
    void store(const QString &href, const QByteArray &data);
    void erase(const QString &href);
    static QString hrefOf(const QString &name) { return QString::fromLatin1(collection) + name; }

    CalendarAccount account;
    QMap<QString, Item> items;
    ServerError::Kind refusal = ServerError::Kind::None;
    // With refusal Certificate: the fingerprint refused, unless the account accepted it.
    QByteArray certificate;
    int requests = 0;
    // Runs just before the next write is answered: another client's change that races hers.
    std::function<void()> beforeNextPut;

private:
    ServerError failure() const;
    void later(std::function<void()> answer);
    void logChange(const QString &href);

    QObject m_answers; // answers wait on it, so none comes after the fake is gone
    int m_version = 0;
    QList<std::pair<int, QString>> m_log; // (version, href) of every change and deletion
};
