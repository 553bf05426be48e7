/*
 * Checks the import and export of calendar files through CalendarSync, with no account set up. The
 * files lie in a temporary folder of their own, apart from the program's, and each call's outcome
 * is read from the messages in told right after it returns. Imported events are then asked for by
 * day, while exported bytes are compared as written.
 */
#include "schedule/sync/CalendarSync.h"
#include "schedule/sync/EventOccurrences.h"
#include "schedule/sync/SyncTexts.h"
#include "tests/support/FakeCalendarServer.h"
#include "tests/support/FakeSecrets.h"
#include "tests/support/TestContext.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Succeeds only when the whole content was written, so a test can't go on with a cut-off file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that can't be opened gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class IcsFilesTest : public testing::Test {
protected:
    IcsFilesTest()
    {
        ports.secrets = std::make_unique<FakeSecrets>();
        ports.makeServer = [] { return std::make_unique<FakeCalendarServer>(); };
        restart();
    }

    // As at a start of the program.
    void restart()
    {
        // The context and the ports stay the same, so a new CalendarSync finds whatever the last
        // one saved in the program's folder.
        sync = std::make_unique<CalendarSync>(t.context, ports);
        QObject::connect(sync.get(), &CalendarSync::told, [this](const QString &message) { told.append(message); });
    }

    TestContext t;
    CalendarPorts ports;
    std::unique_ptr<CalendarSync> sync;
    QTemporaryDir outside;
    QStringList told;
};

TEST_F(IcsFilesTest, ImportedEventsJoinEveryoneElsesAndStayAfterARestart)
{
    const QString path = outside.filePath(u"school.ics"_qs);
    ASSERT_TRUE(writeFile(path,
                          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//school//EN\r\nBEGIN:VEVENT\r\nUID:s1\r\n"
                          "DTSTART:20270104T083000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:保護者会\r\nEND:VEVENT\r\n"
                          "END:VCALENDAR\r\n"));
    sync->importFile(path);
    EXPECT_EQ(told, QStringList { SyncTexts::imported.arg(u"school.ics"_qs) });
    // The event starts on the 4th and repeats weekly, so the 11th and, after the restart, the 18th
    // show that the rule was kept and not just the first date.
    EXPECT_EQ(sync->linesOn(QDate(2027, 1, 11)), QStringList { u"08:30 保護者会"_qs });

    restart();
    EXPECT_EQ(sync->linesOn(QDate(2027, 1, 18)), QStringList { u"08:30 保護者会"_qs });
    // Her day files are not touched by it.
    EXPECT_FALSE(DayStore(t.directory.path(), *t.fakes.files).hasText(2027, 1, 11));
}

TEST_F(IcsFilesTest, AFileWithoutEventsOrUnreadableIsToldAndAddsNothing)
{
    const QString text = outside.filePath(u"notes.ics"_qs);
    ASSERT_TRUE(writeFile(text, "just some text\n"));
    sync->importFile(text);
    sync->importFile(outside.filePath(u"missing.ics"_qs));
    // One message for each file, in the order of the calls, naming the file without its folder.
    EXPECT_EQ(told,
              (QStringList { SyncTexts::importNotACalendar.arg(u"notes.ics"_qs),
                             SyncTexts::importUnreadable.arg(u"missing.ics"_qs) }));
    // The range spans decades so that an event added under some odd date would show too.
    EXPECT_TRUE(sync->othersBetween(QDate(1990, 1, 1), QDate(2030, 12, 31)).isEmpty());
}

TEST_F(IcsFilesTest, ExportWritesEveryDayTextAsOneCalendarOthersRead)
{
    const DayStore store(t.directory.path(), *t.fakes.files);
    ASSERT_TRUE(store.saveDay(2027, 1, 4, { { 4, 7, 3 }, u"歯医者\n10時"_qs }).ok());
    // A day in another year, to show that the export is not limited to the current one; style
    // codes may be empty.
    ASSERT_TRUE(store.saveDay(2026, 12, 31, { {}, u"大掃除"_qs }).ok());
    const QString path = outside.filePath(u"out.ics"_qs);

    sync->exportTo(path);

    EXPECT_EQ(told, QStringList { SyncTexts::exported.arg(2).arg(path) });
    const QByteArray written = readFile(path);
    EXPECT_EQ(written.count("BEGIN:VEVENT"), 2);
    EXPECT_TRUE(written.contains("DTSTART;VALUE=DATE:20261231"));
    // The first line of the day becomes the summary. The description holds the whole text, with
    // the line break written as a backslash and an n, as the calendar format asks.
    EXPECT_TRUE(written.contains("SUMMARY:歯医者"));
    // Her own UIDs: a server or another computer of hers maps them back to the same days.
    EXPECT_TRUE(written.contains("UID:tavisu-day-20270104"));
    EXPECT_TRUE(written.contains("DESCRIPTION:歯医者\\n10時"));

    // A failed export must leave the earlier file byte for byte as it was.
    t.fakes.files->failSave(u"out.ics"_qs, ENOSPC);
    sync->exportTo(path);
    EXPECT_EQ(told.last(), SyncTexts::exportFailed.arg(path));
    EXPECT_EQ(readFile(path), written);
}

} // namespace
