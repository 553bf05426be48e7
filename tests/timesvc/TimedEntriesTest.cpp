/*
 * Checks the timed-entry functions without any dialog: parsing of times and dates, the list lines
 * of the coffee, weekly and annual tables, storing an entry from user input, and loading one back.
 * The tests build a TestContext, put entries into its service directly, and compare returned
 * lines, result codes or fields. Entries are kept as text, so several cases pin down what happens
 * to values that no field would accept, such as an unknown day code.
 */
#include "timesvc/TimedEntries.h"
#include "tests/platform/QtPrinters.h"
#include "tests/support/TestContext.h"
#include "timesvc/TimeText.h"

#include <gtest/gtest.h>

namespace {

// Each text is parsed and, if accepted, formatted again, so one comparison covers both acceptance
// and value: " 8:5 " has to come back as "08:05:00". A refused text yields an empty string, which
// is also what the table holds for it.
TEST(TimeText, ParsesTimesAndDatesTheFieldsAccept)
{
    struct Case {
        const char *text;
        const char *time; // "" when refused
    };
    // Hours and minutes may have one digit, surrounding spaces are ignored and seconds are
    // optional. Values out of range, a third digit, a missing colon and a trailing colon are
    // refused.
    const Case times[] = {
        { "08:05", "08:05:00" },
        { "8:05", "08:05:00" },
        { " 8:5 ", "08:05:00" },
        { "23:59:59", "23:59:59" },
        { "0:00", "00:00:00" },
        { "24:00", "" },
        { "12:60", "" },
        { "12:00:60", "" },
        { "", "" },
        { "1205", "" },
        { "12:05:", "" },
        { "ab:cd", "" },
        { "123:00", "" },
    };
    for (const Case &c : times) {
        SCOPED_TRACE(c.text);
        const auto parsed = TimeText::parseTimeOfDay(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed ? TimeText::clockText(*parsed) : QString(), QString::fromLatin1(c.time));
    }
    // Reuses Case, with the expected date in the time member. The year needs four digits, the
    // separators must both be hyphens or both slashes, and the day must exist: 29 February is
    // accepted for 2024 and refused for 2023.
    const Case dates[] = {
        { "2024-04-01", "2024-04-01" },
        { "2024-4-1", "2024-04-01" },
        { "2024/12/24", "2024-12-24" },
        { "2024-02-29", "2024-02-29" },
        { "0999-1-1", "0999-01-01" },
        { "2023-02-29", "" },
        { "0000-00-00", "" },
        { "2024-13-01", "" },
        { "2024/04-01", "" },
        { "24-04-01", "" },
        { "", "" },
    };
    for (const Case &c : dates) {
        SCOPED_TRACE(c.text);
        const auto parsed = TimeText::parseDate(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed ? TimeText::dateText(*parsed) : QString(), QString::fromLatin1(c.time));
    }
}

// The expected lines show the default fields: switched off, time 00:00, every day for a weekly
// entry and an all-zero date for an annual one. parseDate() refuses that date, so it can't be
// stored through the input check.
TEST(TimedList, AFreshFileListsTwentyEmptyEntriesPerTable)
{
    TestContext t;
    t.service.loadServiceSettings(t.settings);
    const std::pair<TimedTable, QString> expected[] = {
        { TimedTable::Coffee, QStringLiteral("  ○  00:00") },
        { TimedTable::Weekly, QStringLiteral("  ○  ∞　00:00　") },
        { TimedTable::Annual, QStringLiteral("  ○  0000-00-00　00:00　") },
    };
    for (const auto &[table, line] : expected)
        EXPECT_EQ(timedListLines(t.service, table, ListSeparators::FullWidth), QStringList(20, line));
}

// Seeds a few entries and compares single lines under both separator styles. The style is an
// argument of the call and not remembered by the service.
TEST(TimedList, LinesUseFullWidthSeparatorsUntilAnEntryIsStored)
{
    TestContext t;
    t.service.coffee()[0] = { QStringLiteral("1"), QStringLiteral("15:00") };
    t.service.weekly()[0]
        = { QStringLiteral("1"), QStringLiteral("08:05"), QStringLiteral("朝会"), QStringLiteral("3") };
    // The day "x" is no valid code. This entry sits directly below one with code 3 (水), so that
    // the symbol carried over from that line becomes visible.
    t.service.weekly()[1] = { QStringLiteral("0"), QStringLiteral("09:00"), QString(), QStringLiteral("x") };
    // The switch holds "2" here and the line still shows the filled circle, so "1" is not the only
    // value that counts as on.
    t.service.annual()[0]
        = { QStringLiteral("2"), QStringLiteral("2024-12-24"), QStringLiteral("19:00"), QStringLiteral("イブ") };
    struct Case {
        TimedTable table;
        ListSeparators separators;
        int row;
        QString line;
    };
    // The style changes different gaps in each table. A coffee line is the same in both, a weekly
    // line gets two spaces after the day and one before the message, and an annual line changes
    // only before the message.
    const Case cases[] = {
        { TimedTable::Coffee, ListSeparators::FullWidth, 0, QStringLiteral("  ●  15:00") },
        { TimedTable::Coffee, ListSeparators::HalfWidth, 0, QStringLiteral("  ●  15:00") },
        { TimedTable::Weekly, ListSeparators::FullWidth, 0, QStringLiteral("  ●  水　08:05　朝会") },
        { TimedTable::Weekly, ListSeparators::HalfWidth, 0, QStringLiteral("  ●  水  08:05 朝会") },
        // A day code outside 1–8 shows the symbol of the line before.
        { TimedTable::Weekly, ListSeparators::FullWidth, 1, QStringLiteral("  ○  水　09:00　") },
        { TimedTable::Weekly, ListSeparators::HalfWidth, 2, QStringLiteral("  ○  ∞  00:00 ") },
        { TimedTable::Annual, ListSeparators::FullWidth, 0, QStringLiteral("  ●  2024-12-24　19:00　イブ") },
        { TimedTable::Annual, ListSeparators::HalfWidth, 0, QStringLiteral("  ●  2024-12-24　19:00  イブ") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const QStringList lines = timedListLines(t.service, c.table, c.separators);
        // Stops this test if the list has the wrong size, since the next line indexes into it.
        ASSERT_EQ(lines.size(), 20);
        EXPECT_EQ(lines[c.row], c.line);
    }
}

// The symbol is carried over from the line above, and the first line has none above it. An unknown
// code there leaves the place empty, with the separators on both sides still present.
TEST(TimedList, ACodeOutsideTheTableOnTheFirstLineShowsNoSymbol)
{
    TestContext t;
    t.service.weekly()[0].day = QStringLiteral("9");
    EXPECT_EQ(timedListLines(t.service, TimedTable::Weekly, ListSeparators::FullWidth)[0],
              QStringLiteral("  ○  　00:00　"));
}

// Runs storeEntry() on a fresh context for each case and checks the result code together with the
// fields of the entry. On refusal the expected fields are the defaults, which shows that nothing
// was stored in part.
TEST(TimedEntry, StoresValidatedInputAsTyped)
{
    const QString twenty = QStringLiteral("あいうえおかきくけこさしすせそたちつてと");
    struct Case {
        const char *name;
        TimedTable table;
        int row;
        // The initialisers below give switch, date, time, message and day symbol in that order;
        // empty braces stand for a field the table doesn't have or the user left empty.
        EntryInput input;
        StoreResult result;
        QStringList stored; // the entry's fields afterwards, in key order
    };
    // The checks have an order: a bad time is reported before a message that is too long. The
    // limit is 20 characters, so 20 pass and 21 are refused. A bad date gives BadTime as well, and
    // a weekly entry without a day symbol is stored with code 8, the same as ∞.
    const Case cases[] = {
        { "coffee",
          TimedTable::Coffee,
          4,
          { true, {}, QStringLiteral("15:00"), {}, {} },
          StoreResult::Stored,
          { QStringLiteral("1"), QStringLiteral("15:00") } },
        { "time without its zero is stored as typed",
          TimedTable::Coffee,
          4,
          { false, {}, QStringLiteral("8:05"), {}, {} },
          StoreResult::Stored,
          { QStringLiteral("0"), QStringLiteral("8:05") } },
        { "bad time",
          TimedTable::Coffee,
          4,
          { true, {}, QStringLiteral("8時"), {}, {} },
          StoreResult::BadTime,
          { QStringLiteral("0"), QStringLiteral("00:00") } },
        { "empty time",
          TimedTable::Coffee,
          4,
          { true, {}, {}, {}, {} },
          StoreResult::BadTime,
          { QStringLiteral("0"), QStringLiteral("00:00") } },
        { "no line selected",
          TimedTable::Coffee,
          -1,
          { true, {}, QStringLiteral("15:00"), {}, {} },
          StoreResult::NoLineSelected,
          {} },
        { "weekly with 20 characters",
          TimedTable::Weekly,
          0,
          { true, {}, QStringLiteral("9:30"), twenty, QStringLiteral("金") },
          StoreResult::Stored,
          { QStringLiteral("1"), QStringLiteral("9:30"), twenty, QStringLiteral("5") } },
        { "weekly with 21 characters",
          TimedTable::Weekly,
          0,
          { true, {}, QStringLiteral("9:30"), twenty + u'な', QStringLiteral("金") },
          StoreResult::MessageTooLong,
          { QStringLiteral("0"), QStringLiteral("00:00"), QString(), QStringLiteral("8") } },
        { "bad time before a long message",
          TimedTable::Weekly,
          0,
          { true, {}, QStringLiteral("9:3x"), twenty + u'な', {} },
          StoreResult::BadTime,
          { QStringLiteral("0"), QStringLiteral("00:00"), QString(), QStringLiteral("8") } },
        { "weekly with no day",
          TimedTable::Weekly,
          19,
          { false, {}, QStringLiteral("07:00"), {}, {} },
          StoreResult::Stored,
          { QStringLiteral("0"), QStringLiteral("07:00"), QString(), QStringLiteral("8") } },
        { "weekly every day",
          TimedTable::Weekly,
          19,
          { true, {}, QStringLiteral("07:00"), {}, QStringLiteral("∞") },
          StoreResult::Stored,
          { QStringLiteral("1"), QStringLiteral("07:00"), QString(), QStringLiteral("8") } },
        { "annual",
          TimedTable::Annual,
          2,
          { true, QStringLiteral("2024/12/24"), QStringLiteral("19:00"), QStringLiteral("イブ"), {} },
          StoreResult::Stored,
          { QStringLiteral("1"), QStringLiteral("2024/12/24"), QStringLiteral("19:00"), QStringLiteral("イブ") } },
        { "annual bad date",
          TimedTable::Annual,
          2,
          { true, QStringLiteral("2024-02-30"), QStringLiteral("19:00"), {}, {} },
          StoreResult::BadTime,
          { QStringLiteral("0"), QStringLiteral("0000-00-00"), QStringLiteral("00:00"), QString() } },
        { "annual no line",
          TimedTable::Annual,
          -1,
          { true, QStringLiteral("2024-12-24"), QStringLiteral("19:00"), twenty, {} },
          StoreResult::NoLineSelected,
          {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        // A copy taken before the call, as the cases without a selected line have no entry of
        // their own to compare with.
        const ServiceSettings before = t.service;
        EXPECT_EQ(storeEntry(t.service, c.table, c.row, c.input), c.result);
        // A negative row can't be used as an index. The table's rendered lines are compared with
        // those of the copy instead, so a change in the text of a listed entry would be noticed.
        if (c.row < 0) {
            EXPECT_EQ(timedListLines(t.service, c.table, ListSeparators::FullWidth),
                      timedListLines(before, c.table, ListSeparators::FullWidth));
            continue;
        }
        // Puts the fields of the entry into one list in key order, so a single comparison serves
        // three entry types with different members.
        QStringList fields;
        switch (c.table) {
        case TimedTable::Coffee:
            fields = { t.service.coffee()[c.row].on, t.service.coffee()[c.row].time };
            break;
        case TimedTable::Weekly: {
            const WeeklyEntry &e = t.service.weekly()[c.row];
            fields = { e.on, e.time, e.message, e.day };
            break;
        }
        case TimedTable::Annual: {
            const AnnualEntry &e = t.service.annual()[c.row];
            fields = { e.on, e.date, e.time, e.message };
            break;
        }
        }
        EXPECT_EQ(fields, c.stored);
    }
}

// Loading translates the stored code back into the symbol the day box shows: code 6 becomes 土.
TEST(TimedEntry, LoadsAnEntryBackIntoTheFields)
{
    TestContext t;
    t.service.weekly()[3]
        = { QStringLiteral("1"), QStringLiteral("08:05"), QStringLiteral("朝会"), QStringLiteral("6") };
    // The day "0" is outside the codes 1 to 8, and the entry above it has a valid day on purpose.
    t.service.weekly()[4] = { QStringLiteral("0"), QStringLiteral("08:05"), QString(), QStringLiteral("0") };
    const EntryInput saturday = loadEntry(t.service, TimedTable::Weekly, 3);
    EXPECT_TRUE(saturday.on);
    EXPECT_EQ(saturday.time, QStringLiteral("08:05"));
    EXPECT_EQ(saturday.message, QStringLiteral("朝会"));
    EXPECT_EQ(saturday.daySymbol, QStringLiteral("土"));
    // Unlike the list lines, a loaded entry doesn't take over the symbol of the row above: row 3
    // is 土, yet row 4 gives an empty symbol.
    EXPECT_EQ(loadEntry(t.service, TimedTable::Weekly, 4).daySymbol, QString());
}

} // namespace
