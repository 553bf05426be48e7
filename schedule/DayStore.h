#pragma once

#include "DayFile.h"
#include "platform/ports/FileSaver.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <bitset>
#include <functional>
#include <optional>

// A save over the day she was shown: when another program had changed the file since, its version was kept as
// `keptCopy` first.
struct DaySave {
    SaveResult result;
    QString keptCopy;
};

// The day texts: one file per day, "DAY/yyyymmdd.DAY" in the program directory. A read error gives an empty day;
// a save that fails leaves the old file and says why.
class DayStore {
public:
    DayStore(QString programDirectory, FileSaver &saver);

    QString dayPath(int year, int month, int day) const;

    // A missing file gives empty text and codes 0; an empty file is deleted.
    DayText loadDay(int year, int month, int day) const;
    // Empty text deletes the day's file; any other text replaces the file in one step.
    SaveResult saveDay(int year, int month, int day, const DayText &text) const;
    // As saveDay, for a text edited from `basedOn`: a file that no longer holds it is kept as a conflict copy.
    DaySave saveDayOver(int year, int month, int day, const DayText &text, const DayText &basedOn,
                        const QDateTime &now) const;
    void deleteDay(int year, int month, int day) const;
    bool hasText(int year, int month, int day) const;
    // Bit d is set when day d of the month has a text; one look at the folder instead of 31.
    std::bitset<32> daysWithText(int year, int month) const;

    // Deletes the texts of 1990 up to limitYear - 1, trying days 1–31 of every month and calling progress with
    // the running count of dates tried.
    void purgeYearsBefore(int limitYear, const std::function<void(int)> &progress) const;

    static constexpr int firstYear = 1990;

    // The day a name in the program folder stands for ("DAY/20240420.DAY" in any case), or none.
    static std::optional<QDate> dayOfFile(const QString &name);

private:
    QString dayDirectory() const;

    QString m_programDirectory;
    FileSaver &m_saver;
};
