#include "InstanceChannel.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

constexpr int answerTimeoutMs = 5000;
// A first instance that has the lock but is not listening yet is given this long.
constexpr int connectTimeoutMs = 3000;

const QByteArray showLine = QByteArrayLiteral("show\n");
const QByteArray quitLine = QByteArrayLiteral("quit\n");
const QByteArray takenLine = QByteArrayLiteral("ok\n");

QString socketPath(const QString &dataFolder)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QFileInfo(runtime).isDir())
        return dataFolder + QStringLiteral("TAVISUP.socket");
    const QByteArray folderHash
        = QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return runtime + QStringLiteral("/tavisu-") + QString::fromLatin1(folderHash) + QStringLiteral(".socket");
}

} // namespace

InstanceChannel::InstanceChannel(const QString &dataFolder)
    : m_path(socketPath(dataFolder))
{
}

bool InstanceChannel::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_path);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::answer);
    return m_server->listen(m_path);
}

void InstanceChannel::answer()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine();
            socket->write(takenLine);
            socket->flush();
            socket->disconnectFromServer();
            if (line == showLine)
                emit showRequested();
            else if (line == quitLine)
                emit quitRequested();
        });
    }
}

bool InstanceChannel::send(InstanceRequest request) const
{
    QLocalSocket socket;
    const QDeadlineTimer connectDeadline(connectTimeoutMs);
    for (;;) {
        socket.connectToServer(m_path);
        if (socket.waitForConnected(connectTimeoutMs))
            break;
        if (connectDeadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write(request == InstanceRequest::Show ? showLine : quitLine);
    if (!socket.waitForBytesWritten(answerTimeoutMs))
        return false;
    const QDeadlineTimer answerDeadline(answerTimeoutMs);
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(static_cast<int>(answerDeadline.remainingTime())))
            return false;
    }
    return socket.readLine() == takenLine;
}
