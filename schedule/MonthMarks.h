#pragma once

#include "platform/ports/FileSaver.h"

#include <QColor>
#include <QDateTime>
#include <QString>

// One day's mark: a coloured symbol, or none.
struct DayMark {
    bool shown = false;
    QColor colour;
    QString symbol;
};

// The marks of one month as stored: two characters per day, colour then symbol ("0" = no mark).
class MonthMarks {
public:
    static constexpr int valueLength = 62;

    MonthMarks();
    explicit MonthMarks(QString value);

    // Characters other than the ones the program writes count as no mark.
    DayMark mark(int day) const;
    // Writes the two characters of one day; codes are 0–3.
    void setMark(int day, int colourCode, int symbolCode);
    // The two characters of one day as stored; shorter values give what they hold.
    QString markCode(int day) const;

    const QString &value() const { return m_value; }

private:
    QString m_value;
};

// One mark set onto the marks file as it is on disk: `marks` is the month as saved, with the marks that other
// programs wrote meanwhile; when one of them had changed this very day, the file was kept as `keptCopy` first.
struct MarkSave {
    SaveResult result;
    MonthMarks marks;
    QString keptCopy;
};

// The marks file "DAY_MARK.DAT" in the program directory, a profile file of its own.
class MarkStore {
public:
    MarkStore(QString programDirectory, FileSaver &saver);

    QString path() const;
    MonthMarks loadMarks(int year, int month) const;
    // A failed save leaves the file as it was.
    SaveResult saveMarks(int year, int month, const MonthMarks &marks) const;
    // Sets one day's mark in the month read afresh; `shown` is the month as she saw it.
    MarkSave saveMark(int year, int month, int day, int colourCode, int symbolCode, const MonthMarks &shown,
                      const QDateTime &now) const;

private:
    QString m_programDirectory;
    FileSaver &m_saver;
};
