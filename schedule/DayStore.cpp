#include "DayStore.h"

#include "platform/ports/FileLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace {

QString dayFileName(int year, int month, int day)
{
    return QStringLiteral("%1%2%3.DAY")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace

DayStore::DayStore(QString programDirectory)
    : m_programDirectory(std::move(programDirectory))
{
}

QString DayStore::dayDirectory() const
{
    return findFileIgnoringCase(m_programDirectory + QStringLiteral("DAY"));
}

QString DayStore::dayPath(int year, int month, int day) const
{
    return findFileIgnoringCase(dayDirectory() + u'/' + dayFileName(year, month, day));
}

DayText DayStore::loadDay(int year, int month, int day) const
{
    const QString path = dayPath(year, month, day);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) {
        QFile::remove(path);
        return {};
    }
    return DayFile::decode(bytes);
}

void DayStore::saveDay(int year, int month, int day, const DayText &text) const
{
    if (text.text.isEmpty()) {
        deleteDay(year, month, day);
        return;
    }
    QDir().mkpath(dayDirectory());
    QSaveFile file(dayPath(year, month, day));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(DayFile::encode(text));
    file.commit();
}

void DayStore::deleteDay(int year, int month, int day) const
{
    QFile::remove(dayPath(year, month, day));
}

bool DayStore::hasText(int year, int month, int day) const
{
    const QFileInfo info(dayPath(year, month, day));
    return info.isFile() && info.size() > 0;
}

std::bitset<32> DayStore::daysWithText(int year, int month) const
{
    std::bitset<32> days;
    const QString pattern = dayFileName(year, month, 1).replace(6, 2, QStringLiteral("??"));
    const QFileInfoList files = QDir(dayDirectory(), pattern, QDir::NoSort, QDir::Files).entryInfoList();
    for (const QFileInfo &file : files) {
        bool isNumber = false;
        const int day = file.fileName().mid(6, 2).toInt(&isNumber);
        if (isNumber && day >= 1 && day <= 31 && file.size() > 0)
            days.set(day);
    }
    return days;
}

void DayStore::purgeYearsBefore(int limitYear, const std::function<void(int)> &progress) const
{
    // One listing of the folder, looked up without regard to case, instead of a search for every date.
    QHash<QString, QFileInfo> files;
    const QString directory = dayDirectory();
    for (const QFileInfo &file : QDir(directory).entryInfoList(QDir::Files))
        files.insert(file.fileName().toUpper(), file);

    int tried = 0;
    for (int year = firstYear; year < limitYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const auto found = files.constFind(dayFileName(year, month, day));
                if (found != files.cend() && found->size() > 1)
                    QFile::remove(found->filePath());
                progress(++tried);
            }
        }
    }
}
