/*
 * Measures the calendar over a data folder filled with decades of entries, once for the reads
 * behind a month and once for a month change in a real window. Each benchmark fills its own test
 * directory before its timed loop, so writing the files is not counted. Both share one application
 * object, made on first use.
 */
#include "platform/ports/AtomicFileSaver.h"
#include "platform/profile/Profile.h"
#include "schedule/CalendarMonth.h"
#include "schedule/CalendarWindow.h"
#include "schedule/DayStore.h"
#include "schedule/MonthMarks.h"
#include "tests/support/TestContext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// Qt allows one application object at a time, so the benchmarks share this static one.
// QApplication keeps references to argc and argv, which therefore have to live as long as it does.
QApplication &application()
{
    static int argc = 1;
    static char name[] = "calendar_bench";
    static char *argv[] = { name, nullptr };
    // Runs without a display unless the caller has chosen a platform; it must be set before the
    // application is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A well-used calendar: a text on every other day and a mark on every month, 1990 to 2030.
void fillCalendar(const QString &programDirectory)
{
    QDir().mkpath(programDirectory + QStringLiteral("DAY"));
    // Encoded once, as every day file gets the same bytes.
    const QByteArray dayFile = DayFile::encode({ { 4, 4, 5 }, QStringLiteral("会議 10:00") });
    Profile::Editor marks(programDirectory + QStringLiteral("DAY_MARK.DAT"));
    int n = 0;
    for (int year = CalendarNavigation::firstYear; year <= CalendarNavigation::lastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= CalendarMonth::daysInMonth(year, month); ++day) {
                // The count runs on across months: January 1990 gets its even days, and after its
                // 31 days February starts with a text on the 1st.
                if (++n % 2 != 0)
                    continue;
                // Month and day are padded to two digits, so 2 April 2024 becomes
                // DAY/20240402.DAY.
                QFile file(programDirectory
                           + QStringLiteral("DAY/%1%2%3.DAY")
                                 .arg(year)
                                 .arg(month, 2, 10, QLatin1Char('0'))
                                 .arg(day, 2, 10, QLatin1Char('0')));
                if (file.open(QIODevice::WriteOnly))
                    file.write(dayFile);
            }
            MonthMarks value;
            value.setMark(month, 3, 2);
            marks.write(QStringLiteral("DAY_MARK%1").arg(year), QStringLiteral("MARK%1").arg(month), value.value());
        }
    }
    AtomicFileSaver saver;
    // One commit for the marks of all years, after the loops.
    marks.commit(saver, NewFileMode::Shared);
}

// What the calendar reads for a month: its grid, the days with a text, the marks and one day's text.
void BM_MonthData(benchmark::State &state)
{
    application();
    TestContext t;
    fillCalendar(t.directory.path());
    const DayStore store(t.directory.path(), *t.fakes.platform.files);
    const MarkStore marks(t.directory.path(), *t.fakes.platform.files);
    YearMonth view { 2024, 4 };
    for (auto _ : state) {
        // Moves on before reading, so the first month measured is May 2024 and successive rounds
        // read different months.
        view = CalendarNavigation::nextMonth(view);
        const CalendarMonth month(view);
        benchmark::DoNotOptimize(store.daysWithText(view.year, view.month));
        benchmark::DoNotOptimize(marks.loadMarks(view.year, view.month));
        // Takes its days from the grid built above, so the grid has to come first.
        benchmark::DoNotOptimize(store.loadDay(view.year, view.month, month.days()));
    }
}
BENCHMARK(BM_MonthData)->Unit(benchmark::kMicrosecond);

// A press of "▽月" in the open window, redrawn.
void BM_CalendarMonthSwitch(benchmark::State &state)
{
    application();
    TestContext t;
    fillCalendar(t.directory.path());
    const DayStore store(t.directory.path(), *t.fakes.platform.files);
    auto *window = new CalendarWindow(t.context, store);
    window->show();
    // Lets the first showing and painting happen before the timing starts.
    QCoreApplication::processEvents();
    auto *next = window->findChild<QPushButton *>(QStringLiteral("nextMonthButton"));
    for (auto _ : state) {
        next->click();
        // The click only schedules the repaint; handling the events here brings the drawing into
        // the measured time.
        QCoreApplication::processEvents();
    }
    // Deleted while the store and the context it was built with still exist.
    delete window;
}
BENCHMARK(BM_CalendarMonthSwitch)->Unit(benchmark::kMicrosecond);

} // namespace
