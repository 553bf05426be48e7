#pragma once

#include "DayEvent.h"
#include "platform/ports/FileSaver.h"

#include <QByteArray>
#include <QList>
#include <QString>

// iCalendar files without a server: files of other calendars imported into "ICS" in the program directory, whose
// events show as everyone else's, and her day texts written out as one file.
class IcsFiles {
public:
    IcsFiles(QString programDirectory, FileSaver &saver);

    enum class Imported { Yes, Unreadable, NotACalendar, SaveFailed };
    // Keeps a copy of the file; a file of the same name imported before is replaced.
    Imported importFile(const QString &path);
    // The imported files' contents.
    QList<QByteArray> calendars() const;

    static bool isIcsFile(const QString &path);

private:
    QString folder() const;

    QString m_programDirectory;
    FileSaver &m_saver;
};
