#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

// A Radicale of the test's own on the loopback address, with htpasswd logins and one empty calendar of the user.
class RadicaleServer {
public:
    RadicaleServer(const QString &user, const QString &password);
    ~RadicaleServer();

    // Starts it and waits until it takes connections; false when it would not start.
    bool start();
    void stop();

    QUrl root() const;
    QUrl collection() const;

private:
    bool startOnce();

    QTemporaryDir m_directory;
    QString m_user;
    QProcess m_process;
    quint16 m_port = 0;
};
