#include "FolderBelow.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

} // namespace

FolderBelow::~FolderBelow()
{
    for (const Made &made : m_made) {
        if (made.parent >= 0)
            ::close(made.parent);
    }
    if (m_folder >= 0)
        ::close(m_folder);
}

int FolderBelow::open(const QString &destination)
{
    const bool absolute = destination.startsWith(u'/');
    QByteArray path = absolute ? QByteArray() : QByteArrayLiteral(".");
    for (const QString &part : destination.split(u'/', Qt::SkipEmptyParts)) {
        path += '/' + QFile::encodeName(part);
        if (::mkdir(path.constData(), 0777) == 0)
            m_made.push_back({ -1, path });
        else if (errno != EEXIST)
            return errno;
    }
    m_folder = ::open(path.isEmpty() ? "/" : path.constData(), folderFlags);
    return m_folder < 0 ? errno : 0;
}

int FolderBelow::openFolder(const QStringList &parts, int &error)
{
    int folder = ::dup(m_folder);
    error = folder < 0 ? errno : 0;
    for (const QString &part : parts) {
        if (folder < 0)
            break;
        const QByteArray name = QFile::encodeName(part);
        if (::mkdirat(folder, name.constData(), 0777) == 0)
            m_made.push_back({ ::dup(folder), name });
        const int next = ::openat(folder, name.constData(), folderFlags | O_NOFOLLOW);
        error = next < 0 ? errno : 0;
        // Opening a link as a folder without following it fails as for a file: tell the two apart.
        struct stat info { };
        if (error == ENOTDIR && ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISLNK(info.st_mode))
            error = ELOOP;
        ::close(folder);
        folder = next;
    }
    return folder;
}

void FolderBelow::removeEmptyMade()
{
    for (auto made = m_made.crbegin(); made != m_made.crend(); ++made) {
        if (made->parent >= 0)
            ::unlinkat(made->parent, made->name.constData(), AT_REMOVEDIR);
        else
            ::rmdir(made->name.constData());
    }
}
