/*
 * Converts between the timed entries of the service settings and what the dialog handles: one text
 * line per entry for its lists, and one entry's values for its input fields. Lines are built in
 * table order, so a list row is also the index that loading and storing use. Storing changes the
 * settings record in memory only after every check has passed; writing it to the file is left to
 * the caller.
 */
#include "TimedEntries.h"

#include "TimeText.h"
#include "core/settings/ServiceSettings.h"

namespace {

const QString symbols[] = { QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
                            QStringLiteral("金"), QStringLiteral("土"), QStringLiteral("日"), QStringLiteral("∞") };

constexpr QStringView fullWidthSpace = u"　";

// Only an exact "0" gives the hollow circle; anything else, even an empty text, gives the filled
// one.
QString lineStart(const QString &on)
{
    return QStringLiteral("  ") + QString(on == u"0" ? u'○' : u'●') + QStringLiteral("  ");
}

// Takes no separators: the spaces that end the mark are the only gap before the time.
QStringList coffeeLines(const ServiceSettings &settings)
{
    QStringList lines;
    for (const CoffeeEntry &entry : settings.coffee())
        lines.append(lineStart(entry.on) + entry.time);
    return lines;
}

QStringList weeklyLines(const ServiceSettings &settings, ListSeparators separators)
{
    const bool full = separators == ListSeparators::FullWidth;
    const QString beforeTime = full ? fullWidthSpace.toString() : QStringLiteral("  ");
    const QString beforeMessage = full ? fullWidthSpace.toString() : QStringLiteral(" ");
    QStringList lines;
    QString symbol; // a code outside 1–8 shows the symbol of the line before
    for (const WeeklyEntry &entry : settings.weekly()) {
        // Codes "1", "9", "3" in a row show 月, 月, 水; a bad code on the first entry shows no
        // symbol.
        if (const QString own = daySymbol(entry.day); !own.isEmpty())
            symbol = own;
        lines.append(lineStart(entry.on) + symbol + beforeTime + entry.time + beforeMessage + entry.message);
    }
    return lines;
}

QStringList annualLines(const ServiceSettings &settings, ListSeparators separators)
{
    const QString beforeMessage
        = separators == ListSeparators::FullWidth ? fullWidthSpace.toString() : QStringLiteral("  ");
    QStringList lines;
    // The gap between date and time is full-width in both modes; only the one before the message
    // changes.
    for (const AnnualEntry &entry : settings.annual())
        lines.append(lineStart(entry.on) + entry.date + fullWidthSpace.toString() + entry.time + beforeMessage
                     + entry.message);
    return lines;
}

// The inverse of daySymbol: 水 is at index 2 and gives "3". No symbol, as when the combo box has no
// choice, or an unknown one gives "8", every day.
QString dayCode(const QString &symbol)
{
    if (symbol.isEmpty())
        return QStringLiteral("8");
    const int index = daySymbols().indexOf(symbol);
    return QString::number(index < 0 ? 8 : index + 1);
}

} // namespace

QStringList daySymbols()
{
    return QStringList(std::begin(symbols), std::end(symbols));
}

QString daySymbol(const QString &code)
{
    bool numeric = false;
    const int value = code.toInt(&numeric);
    // toInt also accepts forms such as "03" or " 3"; comparing with the number written back lets
    // only the plain digit through.
    if (!numeric || value < 1 || value > 8 || code != QString::number(value))
        return {};
    return symbols[value - 1];
}

QStringList timedListLines(const ServiceSettings &settings, TimedTable table, ListSeparators separators)
{
    switch (table) {
    case TimedTable::Coffee:
        return coffeeLines(settings);
    case TimedTable::Weekly:
        return weeklyLines(settings, separators);
    case TimedTable::Annual:
        return annualLines(settings, separators);
    }
    return {};
}

// The row is not checked here: callers must pass an index inside the table.
EntryInput loadEntry(const ServiceSettings &settings, TimedTable table, int row)
{
    EntryInput input;
    switch (table) {
    case TimedTable::Coffee: {
        const CoffeeEntry &entry = settings.coffee()[row];
        input.on = entry.on == u"1";
        input.time = entry.time;
        break;
    }
    case TimedTable::Weekly: {
        const WeeklyEntry &entry = settings.weekly()[row];
        input.on = entry.on == u"1";
        input.time = entry.time;
        input.message = entry.message;
        input.daySymbol = daySymbol(entry.day);
        break;
    }
    case TimedTable::Annual: {
        const AnnualEntry &entry = settings.annual()[row];
        input.on = entry.on == u"1";
        input.date = entry.date;
        input.time = entry.time;
        input.message = entry.message;
        break;
    }
    }
    return input;
}

StoreResult storeEntry(ServiceSettings &settings, TimedTable table, int row, const EntryInput &input)
{
    const std::optional<QTime> time = TimeText::parseTimeOfDay(input.time);
    std::optional<QDate> date;
    if (table == TimedTable::Annual)
        date = TimeText::parseDate(input.date);
    // The checks run in a fixed order, so a bad time or date is reported even when no line is
    // selected.
    if (!time || (table == TimedTable::Annual && !date))
        return StoreResult::BadTime;
    // Counts code points, not UTF-16 units: a character stored as a surrogate pair counts once.
    if (table != TimedTable::Coffee && input.message.toUcs4().size() > messageLimit)
        return StoreResult::MessageTooLong;
    if (row < 0 || row >= timedTableRows)
        return StoreResult::NoLineSelected;

    const QString on = input.on ? QStringLiteral("1") : QStringLiteral("0");
    switch (table) {
    case TimedTable::Coffee:
        settings.coffee()[row] = { on, input.time };
        break;
    case TimedTable::Weekly:
        settings.weekly()[row] = { on, input.time, input.message, dayCode(input.daySymbol) };
        break;
    case TimedTable::Annual:
        settings.annual()[row] = { on, input.date, input.time, input.message };
        break;
    }
    return StoreResult::Stored;
}
