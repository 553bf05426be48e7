#include "LogindSession.h"

#include <QDBusMessage>

namespace {

// An authorisation dialog may keep the call waiting while the user types a password.
constexpr int replyTimeoutMilliseconds = 120'000;

} // namespace

LogindSession::LogindSession(const QDBusConnection &bus)
    : m_bus(bus)
{
}

bool LogindSession::end(SessionEnd how)
{
    if (!m_bus)
        m_bus = QDBusConnection::systemBus();
    if (!m_bus->isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"),
        how == SessionEnd::PowerOff ? QStringLiteral("PowerOff") : QStringLiteral("Reboot"));
    const bool interactive = true;
    call << interactive;
    // The event loop keeps running meanwhile, so windows repaint behind the authorisation dialog.
    const QDBusMessage reply = m_bus->call(call, QDBus::BlockWithGui, replyTimeoutMilliseconds);
    return reply.type() == QDBusMessage::ReplyMessage;
}
