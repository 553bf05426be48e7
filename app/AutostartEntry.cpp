/*
 * Turns start at login on or off by writing or deleting one desktop entry file, and reads the
 * state back from that file alone, so nothing is cached. Each operation derives the file's place
 * from the configured folder through path(). The command goes into the entry twice, under two
 * different escaping rules.
 */
#include "AutostartEntry.h"

#include "platform/ports/AtomicFileSaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The Exec key takes a quoted argument; the reserved characters are escaped as the desktop entry rules ask.
QString quotedForExec(const QString &command)
{
    QString quoted = command;
    // The backslash comes first in the list, or those added for the other characters would be
    // doubled: a$b becomes a\$b.
    for (const QChar reserved : { u'\\', u'"', u'`', u'$' })
        quoted.replace(reserved, QStringLiteral("\\") + reserved);
    quoted.replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + u'"';
}

// A plain string value: the backslash is escaped, and a line break, which would end the line.
QString escapedString(const QString &value)
{
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'\n', QStringLiteral("\\n"));
    return escaped;
}

} // namespace

AutostartEntry::AutostartEntry(QString configFolder, QString command)
    : m_configFolder(std::move(configFolder))
    , m_command(std::move(command))
{
}

QString AutostartEntry::userConfigFolder()
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset, empty or relative value is not absolute and falls back to .config in the home
    // folder.
    return QDir::isAbsolutePath(folder) ? folder : QDir::homePath() + QStringLiteral("/.config");
}

QString AutostartEntry::path() const
{
    return m_configFolder + QStringLiteral("/autostart/tavisu.desktop");
}

bool AutostartEntry::enabled() const
{
    return QFileInfo(path()).isFile();
}

bool AutostartEntry::setEnabled(bool on) const
{
    // Turning off an entry that is not there counts as success; remove would fail on it.
    if (!on)
        return !enabled() || QFile::remove(path());
    if (!QDir().mkpath(QFileInfo(path()).absolutePath()))
        return false;
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Tavisu\n"
                                         "TryExec=")
        + escapedString(m_command) + QStringLiteral("\nExec=") + quotedForExec(m_command)
        + QStringLiteral("\n"
                         "Icon=tavisu\n"
                         "Terminal=false\n"
                         "X-GNOME-Autostart-enabled=true\n");
    return AtomicFileSaver().replaceFile(path(), entry.toUtf8(), NewFileMode::Shared).ok();
}
