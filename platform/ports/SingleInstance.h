#pragma once

#include <QLockFile>
#include <QString>

// Holds a lock file beside the settings file for as long as the program runs. A stale lock left by a process
// that died is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString &lockPath);
    // False when another running instance holds the lock.
    bool acquire();

private:
    QLockFile m_lock;
};
