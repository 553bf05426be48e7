/*
 * Maps a date to a file in the DAY folder and reads, saves, deletes and looks for day texts there.
 * Paths are worked out afresh from the disk on each call, so no state is cached between calls.
 * Loading and saving pass through DayFile for the byte format, and writing goes through the
 * FileSaver given at construction, which must outlive the store. An edited text takes the longer
 * path: the file is compared with what the edit started from before it is replaced or deleted.
 */
#include "DayStore.h"

#include "core/ConflictCopy.h"
#include "platform/ports/FileLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

QString dayFileName(int year, int month, int day)
{
    return QStringLiteral("%1%2%3.DAY")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

// Digits have no case, so a day file copied from Windows differs at most in the case of "DAY": trying those
// eight spellings is much cheaper than listing a folder of thousands of days for every day without a text.
QString findDayFile(const QString &directory, const QString &name)
{
    // Each bit of the counter lowers one letter of the extension: 0 tries "DAY", 5 (bits 0 and 2)
    // tries "dAy". The upper-case spelling therefore wins when several exist.
    const QString upper = directory + u'/' + name;
    const qsizetype extension = upper.size() - 3;
    for (int lowered = 0; lowered < 8; ++lowered) {
        QString candidate = upper;
        for (int letter = 0; letter < 3; ++letter) {
            if (lowered & (1 << letter))
                candidate[extension + letter] = candidate[extension + letter].toLower();
        }
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    // With no file found, the upper-case path is what a new day is created under.
    return upper;
}

} // namespace

DayStore::DayStore(QString programDirectory, FileSaver &saver)
    : m_programDirectory(std::move(programDirectory))
    , m_saver(saver)
{
}

QString DayStore::dayDirectory() const
{
    // The folder name is appended without a separator, so the program directory has to end with
    // one.
    return findFileIgnoringCase(m_programDirectory + QStringLiteral("DAY"));
}

QString DayStore::dayPath(int year, int month, int day) const
{
    return findDayFile(dayDirectory(), dayFileName(year, month, day));
}

DayText DayStore::loadDay(int year, int month, int day) const
{
    const QString path = dayPath(year, month, day);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Closed before the removal below, because Windows does not delete a file that is still open.
    file.close();
    if (bytes.isEmpty()) {
        QFile::remove(path);
        return {};
    }
    return DayFile::decode(bytes);
}

SaveResult DayStore::saveDay(int year, int month, int day, const DayText &text) const
{
    if (text.text.isEmpty()) {
        deleteDay(year, month, day);
        return {};
    }
    QDir().mkpath(dayDirectory());
    // dayPath gives the spelling already on disk, so "20240420.day" is replaced rather than joined
    // by a second file for the same day.
    return m_saver.replaceFile(dayPath(year, month, day), DayFile::encode(text), NewFileMode::Shared);
}

DaySave DayStore::saveDayOver(int year, int month, int day, const DayText &text, const DayText &basedOn,
                              const QDateTime &now) const
{
    // The comparison is on decoded days, not bytes: a header code stored as "4 " instead of " 4"
    // still counts as unchanged.
    const QString path = dayPath(year, month, day);
    // An empty file counts as no day, as loadDay reads it.
    const auto stillRead = [&](QByteArrayView bytes) { return DayFile::decode(bytes) == basedOn; };
    const KeptVersion kept = ConflictCopy::keepIfChanged(m_saver, path, stillRead, now, NewFileMode::Shared);
    // Stop before saveDay, which would overwrite or delete the version that could not be kept.
    if (!kept.result.ok())
        return { kept.result, kept.copyPath };
    return { saveDay(year, month, day, text), kept.copyPath };
}

std::optional<QDate> DayStore::dayOfFile(const QString &name)
{
    const QString upper = name.toUpper();
    const QString prefix = QStringLiteral("DAY/");
    const QString suffix = QStringLiteral(".DAY");
    // The exact length, 4 + 8 + 4 = 16, leaves just eight characters for the date.
    if (upper.size() != prefix.size() + 8 + suffix.size() || !upper.startsWith(prefix) || !upper.endsWith(suffix))
        return std::nullopt;
    // Impossible dates such as 20240231 come out invalid and give none.
    const QDate date = QDate::fromString(upper.mid(prefix.size(), 8), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? std::optional(date) : std::nullopt;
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
    // Bit 0 stays clear, as days count from 1.
    std::bitset<32> days;
    const QString directory = dayDirectory();
    for (int day = 1; day <= 31; ++day) {
        const QFileInfo file(findDayFile(directory, dayFileName(year, month, day)));
        days.set(day, file.isFile() && file.size() > 0);
    }
    return days;
}

void DayStore::purgeYearsBefore(int limitYear, const std::function<void(int)> &progress) const
{
    // Keyed by upper-case name, so one listing serves every date whatever the spelling on disk.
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
                // Called for dates without a file too, so the count ends at 372 per year: a limit
                // of 1992 gives 744.
                progress(++tried);
            }
        }
    }
}
