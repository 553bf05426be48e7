#pragma once

#include "Session.h"

#include <QDBusConnection>

// Powers off or reboots through systemd-logind, letting it ask for authorisation when the policy wants it.
class LogindSession final : public Session {
public:
    // Tests hand in a connection to a private bus.
    explicit LogindSession(const QDBusConnection &bus = QDBusConnection::systemBus());
    bool end(SessionEnd how) override;

private:
    QDBusConnection m_bus;
};
