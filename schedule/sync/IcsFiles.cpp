/*
 * Keeps copies of imported calendars in one folder and hands back their raw contents. importFile
 * checks size and events before it copies; calendars later reads the .ics files lying there
 * without parsing them. The folder path is joined without a slash, so the program directory must
 * end with one.
 */
#include "IcsFiles.h"

#include "IcalComponent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// An imported file larger than this is not a calendar anybody keeps by hand; it is refused rather than held.
constexpr qint64 importLimit = 5 * 1024 * 1024;

bool hasEvents(const QByteArray &data)
{
    // The root may be a lone event or a calendar with events as direct children; a parse that
    // gives nothing counts as no events.
    const IcalComponent calendar = Ical::parse(data);
    return calendar
        && (icalcomponent_isa(calendar.get()) == ICAL_VEVENT_COMPONENT
            || icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT) != nullptr);
}

} // namespace

IcsFiles::IcsFiles(QString programDirectory, FileSaver &saver)
    : m_programDirectory(std::move(programDirectory))
    , m_saver(saver)
{
}

QString IcsFiles::folder() const
{
    return m_programDirectory + QStringLiteral("ICS");
}

bool IcsFiles::isIcsFile(const QString &path)
{
    return path.endsWith(QStringLiteral(".ics"), Qt::CaseInsensitive);
}

IcsFiles::Imported IcsFiles::importFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > importLimit)
        return Imported::Unreadable;
    const QByteArray data = file.readAll();
    if (!hasEvents(data))
        return Imported::NotACalendar;
    QDir().mkpath(folder());
    const SaveResult saved
        = m_saver.replaceFile(folder() + u'/' + QFileInfo(path).fileName(), data, NewFileMode::Shared);
    return saved.ok() ? Imported::Yes : Imported::SaveFailed;
}

QList<QByteArray> IcsFiles::calendars() const
{
    QList<QByteArray> found;
    for (const QFileInfo &entry : QDir(folder()).entryInfoList({ QStringLiteral("*.ics") }, QDir::Files)) {
        QFile file(entry.filePath());
        // The limit holds here as well, since a file can reach the folder without importFile. One
        // that is too big or does not open is skipped and the rest still load.
        if (entry.size() <= importLimit && file.open(QIODevice::ReadOnly))
            found.append(file.readAll());
    }
    return found;
}
