#include "ProgramDirectory.h"

#include "platform/ports/FileLookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

QString withSlash(QString directory)
{
    if (!directory.endsWith(u'/'))
        directory += u'/';
    return directory;
}

QStringList shippedFolders(const QString &executableFolder)
{
    const QDir prefix(executableFolder + QStringLiteral("/.."));
    const QString share = prefix.absoluteFilePath(QStringLiteral("share/tavisu"));
    if (QFileInfo(share).isDir())
        return { withSlash(share), withSlash(prefix.absoluteFilePath(QStringLiteral(TAVISU_MODULE_DIR))) };
    // A build tree or a copy of it: everything side by side.
    return { withSlash(executableFolder) };
}

bool isPortableCopy(const QString &executableFolder)
{
    return ::access(QFile::encodeName(executableFolder).constData(), W_OK) == 0
        && QFileInfo(findFileIgnoringCase(settingsPathIn(withSlash(executableFolder)))).isFile();
}

// $HOME, or the password database's home when it is unset (a service or a bare session may start her without it).
QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return home;
    const passwd *user = ::getpwuid(::getuid());
    return user && user->pw_dir ? QFile::decodeName(user->pw_dir) : QDir::rootPath();
}

QString userDataFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is not a data home, as desktops read it: the default stands.
    if (!QDir::isAbsolutePath(base))
        base = homeFolder() + QStringLiteral("/.local/share");
    return withSlash(QDir::cleanPath(base + QStringLiteral("/tavisu")));
}

} // namespace

ProgramFolders programFolders()
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    ProgramFolders folders { {}, shippedFolders(executableFolder) };
    const QString home = qEnvironmentVariable("TAVISU_HOME");
    if (!home.isEmpty())
        folders.data = withSlash(home);
    else if (isPortableCopy(executableFolder))
        folders.data = withSlash(executableFolder);
    else
        folders.data = userDataFolder();
    return folders;
}

QString settingsPathIn(const QString &programDirectory)
{
    // A file copied from a Windows disk may be "tavisup.ini"; it is hers all the same.
    return findFileIgnoringCase(programDirectory + QStringLiteral("TAVISUP.INI"));
}
