/*
 * Translates a month's stored mark string into coloured symbols and back, and keeps that string in
 * the marks file, one section a year and one key a month. Setting a day reads the month afresh,
 * compares that day with what the caller had on show, has the file kept if they differ, and then
 * writes the month back with the one day replaced. No month is cached between calls.
 */
#include "MonthMarks.h"

#include "core/ConflictCopy.h"
#include "core/settings/SettingsFile.h"
#include "platform/ports/FileLookup.h"

#include <algorithm>

namespace {

constexpr int markCapacity = 160;

QString sectionOf(int year)
{
    return QStringLiteral("DAY_MARK%1").arg(year);
}

QString keyOf(int month)
{
    return QStringLiteral("MARK%1").arg(month);
}

QString noMarks()
{
    return QString(MonthMarks::valueLength, u'0');
}

// "0" and unknown codes give an invalid QColor, which mark() takes as no mark.
QColor colourOf(QChar code)
{
    switch (code.unicode()) {
    case u'1':
        return { 0, 255, 255 };
    case u'2':
        return { 192, 192, 192 };
    case u'3':
        return { 0, 255, 0 };
    default:
        return {};
    }
}

QString symbolOf(QChar code)
{
    // "0" draws the same circle as "1", so colour decides whether it shows: "10" is a cyan circle,
    // "01" is no mark.
    switch (code.unicode()) {
    case u'0':
    case u'1':
        return QStringLiteral("●");
    case u'2':
        return QStringLiteral("★");
    case u'3':
        return QStringLiteral("■");
    default:
        return {};
    }
}

} // namespace

MonthMarks::MonthMarks()
    : m_value(noMarks())
{
}

MonthMarks::MonthMarks(QString value)
    : m_value(std::move(value))
{
}

DayMark MonthMarks::mark(int day) const
{
    // Day 1 sits at 0 and 1, day 31 at 60 and 61, the last two of the 62 characters.
    const qsizetype at = 2 * (day - 1);
    if (day < 1 || at + 1 >= m_value.size())
        return {};
    const QColor colour = colourOf(m_value[at]);
    const QString symbol = symbolOf(m_value[at + 1]);
    if (!colour.isValid() || symbol.isEmpty())
        return {};
    return { true, colour, symbol };
}

void MonthMarks::setMark(int day, int colourCode, int symbolCode)
{
    const qsizetype at = 2 * (day - 1);
    if (m_value.size() < at + 2) {
        // Filling up with "0" must not complete a half day at the end into a mark: that half day showed none.
        m_value.truncate(m_value.size() - m_value.size() % 2);
        // With "1122" stored, day 5 needs characters 8 and 9, so the value grows to 62.
        m_value = m_value.leftJustified(std::max<qsizetype>(valueLength, at + 2), u'0');
    }
    m_value[at] = QChar(u'0' + colourCode);
    m_value[at + 1] = QChar(u'0' + symbolCode);
}

QString MonthMarks::markCode(int day) const
{
    return m_value.mid(2 * (day - 1), 2);
}

MarkStore::MarkStore(QString programDirectory, FileSaver &saver)
    : m_programDirectory(std::move(programDirectory))
    , m_saver(saver)
{
}

QString MarkStore::path() const
{
    return findFileIgnoringCase(m_programDirectory + QStringLiteral("DAY_MARK.DAT"));
}

MonthMarks MarkStore::loadMarks(int year, int month) const
{
    const SettingsFile file(path(), m_saver, NewFileMode::Shared);
    return MonthMarks(file.readSettingString(sectionOf(year), keyOf(month), noMarks(), markCapacity));
}

SaveResult MarkStore::saveMarks(int year, int month, const MonthMarks &marks) const
{
    SettingsFile file(path(), m_saver, NewFileMode::Shared);
    SettingsBatch batch(file);
    batch.writeSetting(sectionOf(year), keyOf(month), marks.value());
    return batch.commit();
}

MarkSave MarkStore::saveMark(int year, int month, int day, int colourCode, int symbolCode, const MonthMarks &shown,
                             const QDateTime &now) const
{
    MarkSave saved;
    saved.marks = loadMarks(year, month);
    // Compared before setMark() overwrites the day; changes to other days do not count.
    const bool sameDay = saved.marks.markCode(day) == shown.markCode(day);
    const KeptVersion kept = ConflictCopy::keepIfChanged(
        m_saver, path(), [sameDay](QByteArrayView) { return sameDay; }, now, NewFileMode::Shared);
    saved.keptCopy = kept.copyPath;
    saved.result = kept.result;
    // Without the copy nothing is written; the returned marks are then the month as read, without
    // the new mark.
    if (!saved.result.ok())
        return saved;
    saved.marks.setMark(day, colourCode, symbolCode);
    saved.result = saveMarks(year, month, saved.marks);
    return saved;
}
