#pragma once

#include "DayEvent.h"
#include "schedule/DayStore.h"
#include "schedule/MonthMarks.h"

#include <QDateTime>
#include <QMap>

#include <optional>

// Her day files and marks as the sync sees them: whole texts (not cut at the reader's 512 bytes), with the time
// each file was last changed. Files unchanged since the last look are not read again.
class LocalDays {
public:
    LocalDays(QString programDirectory, FileSaver &saver);

    // Every date that has a day file now.
    QList<QDate> datesWithText();
    // The day's text and mark; nothing when the day has no file.
    std::optional<DayEntry> read(QDate date);
    // Writes the day through the day-file save path (whole file or nothing) and its mark, when it carries one.
    SaveResult write(const DayEntry &entry);
    void remove(QDate date);

    // What a day holds, in a form that compares: empty for a day without a text.
    static QByteArray fingerprint(const std::optional<DayEntry> &entry);

    const DayStore &store() const { return m_store; }

private:
    struct Seen {
        QDateTime modified;
        qint64 size = 0;
        DayText day;
    };

    // The marks of a month, read again only when the marks file changed.
    const MonthMarks &marksOf(QDate date);

    QString m_directory;
    DayStore m_store;
    MarkStore m_marks;
    QMap<QDate, Seen> m_seen;
    QMap<int, MonthMarks> m_monthMarks; // by year * 100 + month
    QDateTime m_marksModified;
    qint64 m_marksSize = -1;
};
