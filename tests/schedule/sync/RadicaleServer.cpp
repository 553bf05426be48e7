/*
 * Runs a Radicale process for tests out of a temporary directory. The constructor lays down the
 * login file and one calendar folder, start() writes a config naming a port and launches the
 * server, and root() and collection() build their URLs from that port. The port is chosen at the
 * first start and kept over stop(), so a server stopped and started again normally comes back
 * under the same URLs. Until a start has succeeded the URLs name no usable port.
 */
#include "RadicaleServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

quint16 freePort()
{
    // Port 0 lets the system pick an unused port. The probe closes on return, so the number is
    // free but not reserved.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

RadicaleServer::RadicaleServer(const QString &user, const QString &password)
    : m_user(user)
{
    QProcess htpasswd;
    htpasswd.start(QStringLiteral("htpasswd"),
                   { QStringLiteral("-c"), QStringLiteral("-m"), QStringLiteral("-b"),
                     m_directory.filePath(QStringLiteral("users")), user, password });
    htpasswd.waitForFinished();
    const QString calendar
        = m_directory.filePath(QStringLiteral("collections/collection-root/") + user + QStringLiteral("/calendar"));
    // The calendar is made directly in Radicale's storage folder, so no request has to create it;
    // the props file is what marks the folder as a calendar.
    QDir().mkpath(calendar);
    writeFile(calendar + QStringLiteral("/.Radicale.props"),
              R"({"C:supported-calendar-component-set": "VEVENT", "D:displayname": "calendar", "tag": "VCALENDAR"})");
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

RadicaleServer::~RadicaleServer()
{
    stop();
}

bool RadicaleServer::start()
{
    // The port is free when looked at; should another program take it first, a new one is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (startOnce())
            return true;
    }
    return false;
}

bool RadicaleServer::startOnce()
{
    if (m_port == 0)
        m_port = freePort();
    const QString config
        = QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n"
                         "[auth]\ntype = htpasswd\nhtpasswd_filename = %2\n"
                         "htpasswd_encryption = md5\ndelay = 0\n"
                         "[rights]\ntype = owner_only\n"
                         "[storage]\nfilesystem_folder = %3\n"
                         "[web]\ntype = none\n"
                         "[logging]\nlevel = warning\n")
              .arg(m_port)
              .arg(m_directory.filePath(QStringLiteral("users")), m_directory.filePath(QStringLiteral("collections")));
    const QString configPath = m_directory.filePath(QStringLiteral("config"));
    writeFile(configPath, config.toUtf8());
    m_process.start(QStringLiteral("radicale"), { QStringLiteral("--config"), configPath });
    if (!m_process.waitForStarted(10000))
        return false;

    const QDeadlineTimer deadline(20000);
    // Ends early when the process exits, for example because its port was taken; waitForFinished()
    // is both the pause between tries and the way that exit is noticed.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(250))
            return true;
        m_process.waitForFinished(100);
    }
    stop();
    // Forgetting the port makes the next attempt pick another.
    m_port = 0;
    return false;
}

void RadicaleServer::stop()
{
    // Makes a second stop() do nothing, as when the destructor follows a test's own stop().
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QUrl RadicaleServer::root() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QUrl RadicaleServer::collection() const
{
    return root().resolved(QUrl(m_user + QStringLiteral("/calendar/")));
}
