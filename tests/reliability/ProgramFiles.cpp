#include "ProgramFiles.h"

#include "platform/text/Cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ProgramFiles {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

QByteArray crlfLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Cp932::encodeLossy(line) + "\r\n";
    return bytes;
}

QString dayFileName(QDate date)
{
    return u"DAY/"_qs + date.toString(u"yyyyMMdd") + u".DAY"_qs;
}

QStringList placedWindows()
{
    return {
        // The main window in the top left corner, the calendar and the first note on the right, the note editor
        // below the main window.
        u"[Sample_FormPos]"_qs,
        u"FormLeft=0"_qs,
        u"FormTop=0"_qs,
        u"[DAY_FormPos]"_qs,
        u"FormLeft=9000"_qs,
        u"FormTop=6000"_qs,
        u"[Sample_FormPos1]"_qs,
        u"FormLeft=9000"_qs,
        u"FormTop=300"_qs,
        u"EDIT_L=300"_qs,
        u"EDIT_T=6000"_qs,
        u"EDIT_W=6450"_qs,
        u"EDIT_H=3000"_qs,
        // Standby: today's notice would cover the middle of the screen.
        u"[DAY_PAS]"_qs,
        u"DAY1=1"_qs,
    };
}

bool removeFilesEndingIn(const QString &folder, const QString &suffix)
{
    QDir directory(folder);
    for (const QString &name : directory.entryList(QDir::Files)) {
        if (name.endsWith(suffix, Qt::CaseInsensitive) && !directory.remove(name))
            return false;
    }
    return true;
}

} // namespace ProgramFiles
