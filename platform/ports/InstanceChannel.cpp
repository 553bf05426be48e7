/*
 * Carries a one-line request from a later start to the running instance over a Unix stream socket
 * and brings a one-line acknowledgement back. The running side works from the event loop: once
 * listen() has succeeded, connections from this user each get a RequestReader, which collects the
 * line, acknowledges it and passes it on to become a signal. The sending side blocks instead,
 * retrying the connection and then polling for the reply until a deadline. Both sides compute the
 * socket path from the data folder, so they meet only when given the same folder string.
 */
#include "InstanceChannel.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Covers the whole answer, not each read; with the connection wait, send() can block its caller
// for about 8 seconds.
constexpr int answerTimeoutMs = 5000;
// A first instance that has the lock but is not listening yet is given this long.
constexpr int connectTimeoutMs = 3000;
constexpr int retryMs = 50;
constexpr qsizetype longestLine = 64;

const QByteArray showLine = QByteArrayLiteral("show\n");
const QByteArray quitLine = QByteArrayLiteral("quit\n");
const QByteArray takenLine = QByteArrayLiteral("ok\n");

// The socket address of `path`; nullopt when the path is too long for one.
std::optional<sockaddr_un> addressOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address {};
    // The >= keeps one byte for the closing NUL, which the zeroed structure already supplies: with
    // Linux's 108-byte sun_path, the longest name is 107 bytes.
    if (name.isEmpty() || static_cast<size_t>(name.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    return address;
}

// Closes the descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Waits until `fd` is ready for `events` or the deadline passes.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd wanted { fd, events, 0 };
        // The remaining time is taken anew on each turn, so signals that interrupt poll() do not
        // lengthen the wait.
        const int ready = ::poll(&wanted, 1, static_cast<int>(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A socket connected to `address`, or -1.
int connectedSocket(const sockaddr_un &address)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Tries again until the running instance listens or the deadline passes.
int socketConnectedBefore(const sockaddr_un &address, const QDeadlineTimer &deadline)
{
    for (;;) {
        // The attempt comes before the deadline check, so even an expired deadline gets one try.
        if (const int fd = connectedSocket(address); fd >= 0 || deadline.hasExpired())
            return fd;
        QThread::msleep(retryMs);
    }
}

// Whether the process at the other end of `connection` runs as this user: only she may be asked to show or quit,
// whatever the socket file's mode.
bool fromThisUser(int connection)
{
    ucred peer {};
    socklen_t size = sizeof(peer);
    // The kernel supplies these credentials, not the peer. If they cannot be read, the peer counts
    // as a stranger.
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// One request on an accepted connection: its line is read as it arrives, answered, and the connection closed.
class RequestReader : public QObject {
public:
    RequestReader(int fd, QObject *parent, std::function<void(const QByteArray &)> taken)
        : QObject(parent)
        , m_fd(fd)
        , m_notifier(fd, QSocketNotifier::Read, this)
        , m_taken(std::move(taken))
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &RequestReader::readMore);
    }
    ~RequestReader() override { ::close(m_fd); }

private:
    void readMore()
    {
        char bytes[longestLine];
        const ssize_t got = ::recv(m_fd, bytes, sizeof(bytes), 0);
        // Nothing to read after all: the notifier stays enabled and calls again when bytes arrive.
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got > 0)
            m_line.append(bytes, got);
        const qsizetype end = m_line.indexOf('\n');
        // Waiting goes on only while the line is unfinished, the peer still sends and at most 64
        // bytes are held. An end of stream, an error or an overlong line falls through and is
        // closed without an answer.
        if (end < 0 && got > 0 && m_line.size() <= longestLine)
            return;
        // The object lives on until the event loop runs deleteLater(), and a descriptor that is
        // still readable would activate the notifier again before then.
        m_notifier.setEnabled(false);
        if (end >= 0) {
            ::send(m_fd, takenLine.constData(), static_cast<size_t>(takenLine.size()), MSG_NOSIGNAL);
            // The acknowledgement is sent first, so a handler that quits the program cannot keep
            // it from the sender. The newline stays on the line because answer() compares with it;
            // bytes after it are dropped.
            m_taken(m_line.left(end + 1));
        }
        // A direct delete would destroy m_notifier while its own signal is still being delivered.
        deleteLater();
    }

    int m_fd;
    QSocketNotifier m_notifier;
    std::function<void(const QByteArray &)> m_taken;
    QByteArray m_line;
};

} // namespace

QString instanceFilePath(const QString &dataFolder, const QString &extension)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The folder and the file name are joined as they are, so `dataFolder` must end with a
    // separator.
    if (runtime.isEmpty() || !QFileInfo(runtime).isDir())
        return dataFolder + QStringLiteral("TAVISUP.") + extension;
    // Sixteen hex digits keep the path within a socket address however long the data folder is:
    // "/run/user/1000/tavisu-", the digits and ".socket" make 45 bytes. The text is hashed as
    // given, so the same folder with and without a final slash yields two names.
    const QByteArray folderHash
        = QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return runtime + QStringLiteral("/tavisu-") + QString::fromLatin1(folderHash) + u'.' + extension;
}

InstanceChannel::InstanceChannel(const QString &dataFolder)
    : m_path(instanceFilePath(dataFolder, QStringLiteral("socket")))
{
}

InstanceChannel::~InstanceChannel()
{
    // The socket's file stays behind; the next listen() removes it before binding.
    if (m_listening >= 0)
        ::close(m_listening);
}

bool InstanceChannel::listen()
{
    const std::optional<sockaddr_un> address = addressOf(m_path);
    if (!address)
        return false;
    // Non-blocking, so that the loop in acceptRequests() ends when no connection is waiting
    // instead of stalling the event loop.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    ::unlink(address->sun_path);
    // Only this user may connect: the socket's file is made private before anyone is let in.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof(*address)) != 0
        || ::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return false;
    }
    m_listening = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InstanceChannel::acceptRequests);
    return true;
}

void InstanceChannel::acceptRequests()
{
    for (;;) {
        const int connection = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            return;
        if (!fromThisUser(connection)) {
            ::close(connection);
            continue;
        }
        // The reader deletes itself after its one request; as a child of the channel, it is also
        // closed with it if the request is still unfinished.
        new RequestReader(connection, this, [this](const QByteArray &line) { answer(line); });
    }
}

void InstanceChannel::answer(const QByteArray &line)
{
    if (line == showLine)
        emit showRequested();
    else if (line == quitLine)
        emit quitRequested();
}

bool InstanceChannel::send(InstanceRequest request) const
{
    const std::optional<sockaddr_un> address = addressOf(m_path);
    if (!address)
        return false;
    const Descriptor socket(socketConnectedBefore(*address, QDeadlineTimer(connectTimeoutMs)));
    if (socket.get() < 0)
        return false;
    const QByteArray &line = request == InstanceRequest::Show ? showLine : quitLine;
    // MSG_NOSIGNAL makes a peer that has hung up an error here instead of a SIGPIPE that would end
    // the process. A partly sent line counts as failure.
    if (::send(socket.get(), line.constData(), static_cast<size_t>(line.size()), MSG_NOSIGNAL) != line.size())
        return false;
    const QDeadlineTimer answerDeadline(answerTimeoutMs);
    QByteArray answer;
    // A stream may deliver the answer in pieces, such as "o" and then "k\n", so reading goes on to
    // the newline.
    while (!answer.endsWith('\n') && answer.size() <= longestLine) {
        if (!waitFor(socket.get(), POLLIN, answerDeadline))
            return false;
        char bytes[longestLine];
        const ssize_t got = ::recv(socket.get(), bytes, sizeof(bytes), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        answer.append(bytes, got);
    }
    return answer == takenLine;
}
