#pragma once

#include <QString>
#include <QStringList>

class ServiceSettings;

// The three tables of timed entries as the settings dialog lists and edits them.
enum class TimedTable { Coffee, Weekly, Annual };

// A freshly filled list separates its columns with full-width spaces; after an entry is stored the list is rebuilt
// with half-width ones.
enum class ListSeparators { FullWidth, HalfWidth };

inline constexpr int messageLimit = 20;

// The day combo box's symbols, codes "1" (Monday) to "8" (every day).
QStringList daySymbols();
// "" for a code outside 1–8.
QString daySymbol(const QString &code);

// One line per entry, all twenty.
QStringList timedListLines(const ServiceSettings &settings, TimedTable table, ListSeparators separators);

// What a group's input fields hold. A field the table does not have stays empty.
struct EntryInput {
    bool on = false;
    QString date;
    QString time;
    QString message;
    QString daySymbol;
};

EntryInput loadEntry(const ServiceSettings &settings, TimedTable table, int row);

enum class StoreResult { Stored, BadTime, MessageTooLong, NoLineSelected };

// Validates the input and stores it into entry `row` (0–19; -1 when no line is selected). The time and the date
// are stored as typed: the scheduler compares them as text with "hh:mm" and "yyyy-mm-dd", so an entry typed
// otherwise ("8:05") is kept but never fires.
StoreResult storeEntry(ServiceSettings &settings, TimedTable table, int row, const EntryInput &input);
