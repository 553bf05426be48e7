/*
 * Makes and opens folders by descriptor and can take back the ones it made. open() must succeed
 * first, since walk() starts each descent from the descriptor it keeps. Both record just the
 * folders they made themselves, not those already there, and removeEmptyMade() works from these
 * two records.
 */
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
    if (m_folder >= 0)
        ::close(m_folder);
}

int FolderBelow::open(const QString &destination)
{
    const bool absolute = destination.startsWith(u'/');
    QByteArray path = absolute ? QByteArray() : QByteArrayLiteral(".");
    for (const QString &part : destination.split(u'/', Qt::SkipEmptyParts)) {
        // "/a/b" is tried as "/a", then "/a/b"; "a/b" as "./a", then "./a/b". For "/" there are no
        // parts and the path stays empty.
        path += '/' + QFile::encodeName(part);
        if (::mkdir(path.constData(), 0777) == 0)
            m_madeOnTheWay.push_back(path);
        else if (errno != EEXIST)
            return errno;
    }
    m_folder = ::open(path.isEmpty() ? "/" : path.constData(), folderFlags);
    return m_folder < 0 ? errno : 0;
}

int FolderBelow::openFolder(const QStringList &parts, int &error)
{
    return walk(parts, Make::Yes, error);
}

int FolderBelow::walk(const QStringList &parts, Make make, int &error)
{
    // A duplicate, because the loop closes each folder it leaves and m_folder must stay open.
    int folder = ::dup(m_folder);
    error = folder < 0 ? errno : 0;
    for (qsizetype i = 0; i < parts.size() && folder >= 0; ++i) {
        const QByteArray name = QFile::encodeName(parts[i]);
        if (make == Make::Yes && ::mkdirat(folder, name.constData(), 0777) == 0)
            m_madeBelow.push_back(parts.mid(0, i + 1));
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
    // Parents are recorded before their children, so going backwards removes a/b before a.
    for (auto made = m_madeBelow.crbegin(); made != m_madeBelow.crend(); ++made) {
        int error = 0;
        // Make::No keeps the cleanup from making folders again and from adding to m_madeBelow
        // while it is iterated.
        const int parent = walk(made->mid(0, made->size() - 1), Make::No, error);
        if (parent < 0)
            continue;
        ::unlinkat(parent, QFile::encodeName(made->back()).constData(), AT_REMOVEDIR);
        ::close(parent);
    }
    for (auto made = m_madeOnTheWay.crbegin(); made != m_madeOnTheWay.crend(); ++made)
        ::rmdir(made->constData());
}
