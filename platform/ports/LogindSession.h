#pragma once

#include "Session.h"

#include <QDBusConnection>

#include <optional>

// Powers off or reboots through systemd-logind, letting it ask for authorisation when the policy wants it.
class LogindSession final : public Session {
public:
    // Connects to the system bus when the session is to end, not at start-up.
    LogindSession() = default;
    // Tests hand in a connection to a private bus.
    explicit LogindSession(const QDBusConnection &bus);
    bool end(SessionEnd how) override;

private:
    std::optional<QDBusConnection> m_bus;
};
