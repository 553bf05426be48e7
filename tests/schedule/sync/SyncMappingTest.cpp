/*
 * Checks the two mappings between iCalendar text and the program's own data: DayEvent, which turns
 * one day into an event and back, and occurrencesBetween(), which spreads other events over a
 * range of local days. The DayEvent tests encode an entry and then compare it or alter its bytes
 * as another client might. The occurrence tests feed in calendar text and compare the formatted
 * results as a list, so order counts too. Their expected times hold only with the local zone set
 * to Asia/Tokyo.
 */
#include "schedule/sync/DayEvent.h"
#include "schedule/sync/EventOccurrences.h"
#include "tests/schedule/SchedulePrinters.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

struct RoundTrip {
    const char *name;
    DayEntry entry;
};

class DayEventRoundTrip : public testing::TestWithParam<RoundTrip> { };

TEST_P(DayEventRoundTrip, ComesBackAsItWent)
{
    const DayEntry &entry = GetParam().entry;
    const QByteArray event = DayEvent::encode(entry);
    // Pins the written form as an all-day date. A round trip alone would also pass if encode() and
    // decode() shared the same mistake.
    EXPECT_TRUE(event.contains("DTSTART;VALUE=DATE:" + entry.date.toString(QStringLiteral("yyyyMMdd")).toLatin1()))
        << event.constData();
    const std::optional<DayEntry> back = DayEvent::decode(event);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->sameContent(entry)) << event.constData();
    EXPECT_EQ(back->day, entry.day);
    EXPECT_EQ(back->modified, entry.modified);
}

// 03:00 UTC is noon in Tokyo. iCalendar times hold whole seconds, so a stamp with milliseconds
// could not be expected to come back equal.
const QDateTime noon = QDateTime(QDate(2027, 1, 4), QTime(3, 0), Qt::UTC);

// The texts are chosen for what the format makes hard: commas, semicolons, backslashes and line
// breaks need escaping, a lone space must not be trimmed away, and 400 characters of three UTF-8
// bytes each go far beyond the 75 octets after which iCalendar lines are to be folded. Two dates
// sit at the end of February, one of them a leap day.
INSTANTIATE_TEST_SUITE_P(
    Days, DayEventRoundTrip,
    testing::Values(
        RoundTrip { "OneLine", { QDate(2027, 1, 4), { { 0, 0, 0 }, QStringLiteral("歯医者") }, 0, 0, noon } },
        RoundTrip { "LinesCodesAndMark",
                    { QDate(2027, 2, 28), { { 4, 7, 3 }, QStringLiteral("会議\n10時, 本社; 3F\\\n") }, 3, 2, noon } },
        RoundTrip { "SpaceOnly", { QDate(2000, 2, 29), { { 5, 2, 1 }, QStringLiteral(" ") }, 1, 0, noon } },
        RoundTrip { "LongText", { QDate(2030, 12, 31), { { 1, 1, 1 }, QString(400, u'予') }, 2, 3, noon } }),
    [](const auto &info) { return std::string(info.param.name); });

// Works on its own copy of the event. When the text to replace is not there, the event comes back
// unchanged.
QByteArray edited(QByteArray event, const QByteArray &from, const QByteArray &to)
{
    return event.replace(from, to);
}

TEST(DayEvent, ReadsWhatOtherClientsMakeOfIt)
{
    const DayEntry entry { QDate(2027, 1, 4), { { 4, 7, 3 }, QStringLiteral("会議\n10時") }, 3, 2, noon };
    const QByteArray event = DayEvent::encode(entry);

    // A phone that edits the title only: the first line follows it, the rest stays.
    const auto retitled = DayEvent::decode(edited(event, "SUMMARY:会議", "SUMMARY:打ち合わせ"));
    ASSERT_TRUE(retitled);
    EXPECT_EQ(retitled->day.text, QStringLiteral("打ち合わせ\n10時"));

    // A client that drops the properties it does not know keeps the text, with the default codes and no mark.
    QByteArray stripped = event;
    // Both replacements take out a whole line with its CRLF, so no blank line stays behind. They
    // must match what encode() writes for this entry: the codes 4 7 3, and 3 and 2 joined as 32.
    // If that form changes, nothing is removed and the checks for default values fail.
    stripped.replace(QByteArray("X-TAVISU-STYLE:4 7 3\r\n"), QByteArray());
    stripped.replace(QByteArray("X-TAVISU-MARK:32\r\n"), QByteArray());
    const auto plain = DayEvent::decode(stripped);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->day, (DayText { {}, QStringLiteral("会議\n10時") }));
    EXPECT_EQ(plain->markColour, 0);
}

// The second event has a UID in the form used for her days, but its date is 31 February, so the
// form alone must not be enough. The others are a foreign UID, text that is no calendar, and empty
// data.
TEST(DayEvent, RefusesWhatIsNotHers)
{
    for (const QByteArray &data :
         { QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:meeting-1@example.org\r\nDTSTART:20270104T100000Z\r\n"
                      "SUMMARY:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"),
           QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:tavisu-day-20270231\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"),
           QByteArray("not a calendar at all"), QByteArray() })
        EXPECT_FALSE(DayEvent::decode(data)) << data.constData();
}

// The test runs with TZ=Asia/Tokyo, so local times below are UTC+9.
QByteArray calendarOf(const QByteArray &body)
{
    // The body is joined directly to the END line, so it must end with a CRLF of its own.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + body + "END:VCALENDAR\r\n";
}

const QByteArray newYork = "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
                           "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\n"
                           "DTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
                           "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\n"
                           "DTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
                           "END:VTIMEZONE\r\n";

// Both from and to belong to the range: several cases give the same day twice and still expect
// that day's event.
struct Expansion {
    const char *name;
    QByteArray data;
    QDate from;
    QDate to;
    QStringList expected; // "yyyy-MM-dd HH:mm summary" in local time, or "yyyy-MM-dd summary" all day
};

class Occurrences : public testing::TestWithParam<Expansion> { };

TEST_P(Occurrences, FallOnTheirLocalDays)
{
    QStringList found;
    for (const Occurrence &o : occurrencesBetween(GetParam().data, GetParam().from, GetParam().to))
        found.append(o.start.toString(QStringLiteral("yyyy-MM-dd ")) + o.line());
    EXPECT_EQ(found, GetParam().expected);
}

// 16:00 UTC on 3 January is 01:00 on the 4th in Tokyo, so the 3rd stays empty. The weekly event
// falls on 1, 8, 15 and 22 March within its range, and EXDATE takes out the 15th. The moved
// occurrence is matched by its RECURRENCE-ID: 5 January shows 12:00 instead of 10:00, while the
// 6th keeps the rule's time. The daily rule has no end, so the range has to bound the expansion.
// On 6 January the all-day birthday comes before the timed event.
INSTANTIATE_TEST_SUITE_P(
    Events, Occurrences,
    testing::Values(
        Expansion { "TimedInUtc",
                    calendarOf("BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20270104T013000Z\r\nSUMMARY:会議\r\nEND:VEVENT\r\n"),
                    QDate(2027, 1, 4),
                    QDate(2027, 1, 4),
                    { QStringLiteral("2027-01-04 10:30 会議") } },
        Expansion { "LateUtcIsTheNextLocalDay",
                    calendarOf("BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20270103T160000Z\r\nSUMMARY:早朝\r\nEND:VEVENT\r\n"),
                    QDate(2027, 1, 3),
                    QDate(2027, 1, 3),
                    {} },
        Expansion {
            "AllDay",
            calendarOf("BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20270104\r\nSUMMARY:休み\r\nEND:VEVENT\r\n"),
            QDate(2027, 1, 4),
            QDate(2027, 1, 5),
            { QStringLiteral("2027-01-04 休み") } },
        Expansion { "FloatingIsLocalWallTime",
                    calendarOf("BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20270104T093000\r\nSUMMARY:朝礼\r\nEND:VEVENT\r\n"),
                    QDate(2027, 1, 4),
                    QDate(2027, 1, 4),
                    { QStringLiteral("2027-01-04 09:30 朝礼") } },
        // 09:00 in New York is 23:00 in Tokyo in winter and 22:00 once New York is on summer time (14 March 2027).
        Expansion { "WeeklyInAZoneAcrossItsDaylightChange",
                    calendarOf(newYork
                               + "BEGIN:VEVENT\r\nUID:w\r\nDTSTART;TZID=America/New_York:20270301T090000\r\n"
                                 "RRULE:FREQ=WEEKLY;COUNT=10\r\nEXDATE;TZID=America/New_York:20270315T090000\r\n"
                                 "SUMMARY:定例\r\nEND:VEVENT\r\n"),
                    QDate(2027, 3, 1),
                    QDate(2027, 3, 22),
                    { QStringLiteral("2027-03-01 23:00 定例"), QStringLiteral("2027-03-08 23:00 定例"),
                      QStringLiteral("2027-03-22 22:00 定例") } },
        Expansion { "MovedOccurrenceReplacesTheRulesOne",
                    calendarOf("BEGIN:VEVENT\r\nUID:d\r\nDTSTART:20270104T010000Z\r\nRRULE:FREQ=DAILY\r\n"
                               "SUMMARY:朝\r\nEND:VEVENT\r\n"
                               "BEGIN:VEVENT\r\nUID:d\r\nRECURRENCE-ID:20270105T010000Z\r\n"
                               "DTSTART:20270105T030000Z\r\nSUMMARY:朝(遅)\r\nEND:VEVENT\r\n"),
                    QDate(2027, 1, 5),
                    QDate(2027, 1, 6),
                    { QStringLiteral("2027-01-05 12:00 朝(遅)"), QStringLiteral("2027-01-06 10:00 朝") } },
        Expansion { "ARuleOfLongAgoStillFallsOnItsWeekdays",
                    calendarOf("BEGIN:VEVENT\r\nUID:m\r\nDTSTART:19950103T010000Z\r\n"
                               "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;UNTIL=20301231T000000Z\r\nSUMMARY:体操\r\nEND:VEVENT\r\n"
                               "BEGIN:VEVENT\r\nUID:y\r\nDTSTART;VALUE=DATE:19900106\r\nRRULE:FREQ=YEARLY\r\n"
                               "SUMMARY:誕生日\r\nEND:VEVENT\r\n"),
                    QDate(2027, 1, 4),
                    QDate(2027, 1, 7),
                    { QStringLiteral("2027-01-04 10:00 体操"), QStringLiteral("2027-01-06 誕生日"),
                      QStringLiteral("2027-01-06 10:00 体操") } },
        Expansion { "HerOwnDaysAreLeftOut",
                    DayEvent::encode({ QDate(2027, 1, 4), { {}, QStringLiteral("x") }, 0, 0, noon }),
                    QDate(2027, 1, 4),
                    QDate(2027, 1, 4),
                    {} },
        Expansion { "Garbage",
                    "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:garbage\r\n",
                    QDate(2027, 1, 4),
                    QDate(2027, 1, 4),
                    {} }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
