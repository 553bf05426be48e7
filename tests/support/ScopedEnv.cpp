/*
 * Saves the old value before overwriting it; m_previous stays empty if the variable was unset, so
 * destruction unsets it.
 */
#include "ScopedEnv.h"

ScopedEnv::ScopedEnv(const char *name, const QString &value)
    : m_name(name)
{
    if (qEnvironmentVariableIsSet(name))
        m_previous = qgetenv(name);
    qputenv(name, value.toLocal8Bit());
}

ScopedEnv::~ScopedEnv()
{
    if (m_previous)
        qputenv(m_name.constData(), *m_previous);
    else
        qunsetenv(m_name.constData());
}
