#pragma once

#include <QString>

// Holds an exclusive lock on a file beside the settings file for as long as the program runs. The system drops
// the lock of a process that ended, however it ended, so a lock file left behind never keeps her from starting;
// taking the lock writes nothing and waits for no disk.
class SingleInstance {
public:
    explicit SingleInstance(QString lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // False when another running instance holds the lock.
    bool acquire();

private:
    QString m_path;
    int m_descriptor = -1;
};
