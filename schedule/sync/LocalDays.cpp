/*
 * Joins day files and monthly marks into DayEntry values, caching both by their file's change time
 * and size. read fills the caches, while write and remove drop what they make stale. The
 * comparison cannot see a change that keeps both time and size, so write drops its entries itself.
 */
#include "LocalDays.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

LocalDays::LocalDays(QString programDirectory, FileSaver &saver)
    : m_directory(programDirectory + QStringLiteral("DAY"))
    , m_store(programDirectory, saver)
    , m_marks(programDirectory, saver)
{
}

QList<QDate> LocalDays::datesWithText()
{
    QList<QDate> dates;
    // The folder comes from the path of an arbitrary day with the file name cut off, so the store
    // alone decides where it lies.
    const QDir folder(m_store.dayPath(2000, 1, 1).section(u'/', 0, -2));
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files)) {
        if (file.size() == 0 || file.suffix().compare(u"DAY", Qt::CaseInsensitive) != 0)
            continue;
        // 20240315.DAY gives 15 March 2024; a name such as 20240230 is no date and is passed over.
        const QDate date = QDate::fromString(file.completeBaseName(), QStringLiteral("yyyyMMdd"));
        if (date.isValid())
            dates.append(date);
    }
    return dates;
}

std::optional<DayEntry> LocalDays::read(QDate date)
{
    const QFileInfo file(m_store.dayPath(date.year(), date.month(), date.day()));
    if (!file.isFile() || file.size() == 0) {
        m_seen.remove(date);
        return std::nullopt;
    }
    // A new entry has no change time and so does not match the file, which makes the first look
    // read it.
    Seen &seen = m_seen[date];
    if (seen.modified != file.lastModified() || seen.size != file.size()) {
        QFile bytes(file.filePath());
        if (!bytes.open(QIODevice::ReadOnly)) {
            m_seen.remove(date);
            return std::nullopt;
        }
        seen = { file.lastModified(), file.size(), DayFile::decode(bytes.readAll()) };
    }
    DayEntry entry;
    entry.date = date;
    entry.day = seen.day;
    entry.modified = seen.modified.toUTC();
    const MonthMarks &marks = marksOf(date);
    if (marks.mark(date.day()).shown) {
        // Two digits per day, colour then symbol: day 3 is found at 4 and 5.
        const qsizetype at = 2 * (date.day() - 1);
        entry.markColour = marks.value().at(at).digitValue();
        entry.markSymbol = marks.value().at(at + 1).digitValue();
    }
    return entry;
}

const MonthMarks &LocalDays::marksOf(QDate date)
{
    const QFileInfo file(m_marks.path());
    if (file.lastModified() != m_marksModified || file.size() != m_marksSize) {
        m_monthMarks.clear();
        m_marksModified = file.lastModified();
        m_marksSize = file.size();
    }
    // March 2024 becomes 202403.
    const int month = date.year() * 100 + date.month();
    auto found = m_monthMarks.find(month);
    if (found == m_monthMarks.end())
        found = m_monthMarks.insert(month, m_marks.loadMarks(date.year(), date.month()));
    return *found;
}

SaveResult LocalDays::write(const DayEntry &entry)
{
    const QDate date = entry.date;
    const SaveResult saved = m_store.saveDay(date.year(), date.month(), date.day(), entry.day);
    // A failed text save ends here, before the marks are touched.
    if (!saved.ok())
        return saved;
    m_seen.remove(date);
    MonthMarks marks = m_marks.loadMarks(date.year(), date.month());
    const std::optional<DayEntry> now = read(date);
    // Equal marks leave the marks file alone, and a day that reads back as nothing gets no mark.
    // Colour 0 takes the symbol to 0 with it.
    if (now && (now->markColour != entry.markColour || now->markSymbol != entry.markSymbol)) {
        marks.setMark(date.day(), entry.markColour, entry.markColour == 0 ? 0 : entry.markSymbol);
        m_monthMarks.clear();
        return m_marks.saveMarks(date.year(), date.month(), marks);
    }
    return saved;
}

void LocalDays::remove(QDate date)
{
    m_store.deleteDay(date.year(), date.month(), date.day());
    m_seen.remove(date);
}

QByteArray LocalDays::fingerprint(const std::optional<DayEntry> &entry)
{
    if (!entry || entry->day.text.isEmpty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(DayFile::encode(entry->day));
    // Colour 2 with symbol 3 adds 23, so a changed mark alone alters the hash. The change time is
    // left out, so saving the same text again does not.
    hash.addData(QByteArray::number(entry->markColour * 10 + entry->markSymbol));
    return hash.result().toHex();
}
