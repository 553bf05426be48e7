/*
 * Runs a real calendar server, Radicale or Xandikos, as a child process on the local machine, with
 * its data in a temporary folder. The constructor prepares the user and the calendar that Radicale
 * needs; start() then picks a port, launches the program and waits until it accepts connections.
 * root() and collection() are built from that port, so they mean something only after start() has
 * returned true. The destructor stops the process.
 */
#include "LocalDavServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

quint16 freePort()
{
    QTcpServer probe;
    // Port 0 lets the system choose. The probe gives the port up again on return, so it is free
    // for the server but not reserved.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

LocalDavServer::LocalDavServer(Kind kind, const QString &user, const QString &password)
    : m_kind(kind)
    , m_user(user)
{
    // The server's error output goes straight to that of the test run, where it can be read beside
    // the failures.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (kind == Kind::Xandikos)
        return;
    QProcess htpasswd;
    // -c creates the file, -m hashes the password with MD5 and -b takes it from the arguments
    // instead of asking. The hash has to match htpasswd_encryption in the configuration below.
    htpasswd.start(QStringLiteral("htpasswd"),
                   { QStringLiteral("-c"), QStringLiteral("-m"), QStringLiteral("-b"),
                     m_directory.filePath(QStringLiteral("users")), user, password });
    htpasswd.waitForFinished();
    // The folders under collection-root mirror the URL path, so this calendar is the one
    // collection() names: user, then calendar.
    const QString calendar
        = m_directory.filePath(QStringLiteral("collections/collection-root/") + user + QStringLiteral("/calendar"));
    QDir().mkpath(calendar);
    // Without these properties the folder would not be a calendar; they also limit it to events.
    writeFile(calendar + QStringLiteral("/.Radicale.props"),
              R"({"C:supported-calendar-component-set": "VEVENT", "D:displayname": "calendar", "tag": "VCALENDAR"})");
}

LocalDavServer::~LocalDavServer()
{
    stop();
}

bool LocalDavServer::start()
{
    // The port is free when looked at; should another program take it first, a new one is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (startOnce())
            return true;
    }
    return false;
}

bool LocalDavServer::startOnce()
{
    // A port that worked is kept, so a server stopped and started again has the same URLs.
    if (m_port == 0)
        m_port = freePort();
    m_process.start(m_kind == Kind::Radicale ? QStringLiteral("radicale") : QStringLiteral("xandikos"), arguments());
    if (!m_process.waitForStarted(10000))
        return false;

    const QDeadlineTimer deadline(20000);
    // A started process need not be listening yet, so connections are tried until one succeeds.
    // The loop also ends early if the program quits, for instance because its port was taken.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(250))
            return true;
        // Serves as a pause between tries that is cut short when the process exits.
        m_process.waitForFinished(100);
    }
    stop();
    // Forgets the port so that the next attempt asks for another one.
    m_port = 0;
    return false;
}

void LocalDavServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The server first gets ten seconds to finish by itself and is killed only after that.
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QStringList LocalDavServer::arguments()
{
    if (m_kind == Kind::Xandikos)
        return { QStringLiteral("-d"),         m_directory.filePath(QStringLiteral("data")),
                 QStringLiteral("--defaults"), QStringLiteral("-l"),
                 QStringLiteral("127.0.0.1"),  QStringLiteral("-p"),
                 QString::number(m_port) };
    // Written anew on each start because the port may have changed. The two paths go into one
    // arg() call, so a percent sign with a digit in the first can't be filled with the second.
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
    return { QStringLiteral("--config"), configPath };
}

QUrl LocalDavServer::root() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QUrl LocalDavServer::collection() const
{
    // Xandikos makes its own calendar with --defaults, at a fixed path that does not depend on
    // m_user.
    if (m_kind == Kind::Xandikos)
        return root().resolved(QUrl(QStringLiteral("user/calendars/calendar/")));
    return root().resolved(QUrl(m_user + QStringLiteral("/calendar/")));
}
