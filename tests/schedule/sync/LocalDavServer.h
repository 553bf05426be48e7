#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

// A calendar server of the test's own on the loopback address with one empty calendar: Radicale with htpasswd
// logins, or Xandikos (which leaves logins to a proxy in front of it and takes anyone).
class LocalDavServer {
public:
    enum class Kind { Radicale, Xandikos };
    LocalDavServer(Kind kind, const QString &user, const QString &password);
    ~LocalDavServer();

    Kind kind() const { return m_kind; }

    // Starts it and waits until it takes connections; false when it would not start.
    bool start();
    void stop();

    QUrl root() const;
    QUrl collection() const;

private:
    bool startOnce();

    QStringList arguments();

    Kind m_kind;
    QTemporaryDir m_directory;
    QString m_user;
    QProcess m_process;
    quint16 m_port = 0;
};
