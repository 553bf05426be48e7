#include "SingleInstance.h"

SingleInstance::SingleInstance(const QString &lockPath)
    : m_lock(lockPath)
{
    // A lock is stale only when its process is gone, never because it is old: Tavisu runs for days.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    if (m_lock.isLocked() || m_lock.tryLock(0))
        return true;
    // Only a lock held by a live process means another instance; a folder we cannot write must not keep the
    // program from starting.
    return m_lock.error() != QLockFile::LockFailedError;
}
