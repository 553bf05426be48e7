/*
 * Keeps a second instance from starting by a non-blocking flock, which lasts while m_descriptor
 * stays open.
 */
#include "SingleInstance.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstance::SingleInstance(QString lockPath)
    : m_path(std::move(lockPath))
{
}

SingleInstance::~SingleInstance()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool SingleInstance::acquire()
{
    if (m_descriptor >= 0)
        return true;
    const int descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder we cannot write must not keep the program from starting.
    if (descriptor < 0)
        return true;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        m_descriptor = descriptor;
        return true;
    }
    // Taken before close(), which may overwrite errno. A lock that fails for another reason lets
    // the program start.
    const bool heldByAnother = errno == EWOULDBLOCK;
    ::close(descriptor);
    return !heldByAnother;
}
