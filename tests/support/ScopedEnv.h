#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Sets an environment variable for the lifetime of the object and then restores the old value (or its absence).
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QString &value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    QByteArray m_name;
    std::optional<QByteArray> m_previous;
};
