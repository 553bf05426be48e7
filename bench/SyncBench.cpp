// The calendar sync with a well-filled calendar of 5,000 events of other people: how long the longest step of a
// first sync holds the event loop (a frame is 16 ms), and how long finding one day's events takes.
#include "schedule/sync/DaySync.h"
#include "tests/support/FakeCalendarServer.h"
#include "tests/support/FakeFileSaver.h"
#include "tests/support/TempProgramDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int eventCount = 5000;

// Function-local so that both benchmarks share one instance, made on the first call.
// QCoreApplication keeps a reference to argc and uses argv for as long as it lives, hence the
// statics.
QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "sync_bench";
    static char *argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    return app;
}

// One event in ten recurs weekly in a time zone; the rest are single timed events spread over ten years.
void fillServer(FakeCalendarServer &server)
{
    for (int n = 0; n < eventCount; ++n) {
        // Multiplies before dividing, since 3653 / 5000 alone would be 0 in integers. The first
        // event falls on 2020-01-01; the last, n = 4999, gets 3652 days and falls on 2029-12-31.
        const QDate date = QDate(2020, 1, 1).addDays(n * 3653 / eventCount);
        const QByteArray start = date.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "T093000";
        // No COUNT or UNTIL: each of these 500 series runs on without end from its start date.
        const QByteArray rule = n % 10 == 0 ? "RRULE:FREQ=WEEKLY\r\n" : "";
        server.store(FakeCalendarServer::hrefOf(QStringLiteral("e%1.ics").arg(n)),
                     "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\nUID:e"
                         + QByteArray::number(n) + "\r\nDTSTAMP:20200101T000000Z\r\nDTSTART;TZID=Europe/Berlin:" + start
                         + "\r\n" + rule + "SUMMARY:会議 " + QByteArray::number(n)
                         + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }
}

const CalendarAccount account {
    QUrl(QString::fromLatin1(FakeCalendarServer::collection)), QStringLiteral("her"), {}, {}
};

// The zero-interval probe fires when the event loop comes round, so the gap between two firings is
// how long one step held it. The clock starts before sync.start(), which counts work done inside
// that call too. `synced` has to arrive while the loop runs: a quit before exec() has no effect.
void runFirstSync(DaySync &sync, qint64 &longestStepNs)
{
    QElapsedTimer sinceLastTurn;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestStepNs = std::max(longestStepNs, sinceLastTurn.nsecsElapsed());
        sinceLastTurn.restart();
    });
    QEventLoop loop;
    QObject::connect(&sync, &DaySync::synced, &loop, &QEventLoop::quit);
    sinceLastTurn.start();
    probe.start();
    sync.start(account);
    loop.exec();
}

void BM_FirstSyncLongestStep(benchmark::State &state)
{
    application();
    double longestMs = 0;
    for (auto _ : state) {
        // Each iteration gets a new folder and server, so that each sync is a first one; filling
        // them stays untimed.
        state.PauseTiming();
        TempProgramDir home;
        FakeFileSaver saver;
        FakeCalendarServer server;
        fillServer(server);
        DaySync sync(home.path(), saver, server);
        state.ResumeTiming();
        qint64 longestNs = 0;
        runFirstSync(sync, longestNs);
        longestMs = std::max(longestMs, longestNs / 1e6);
    }
    // The result to read is this counter, the worst step of all iterations; the row's own time
    // covers whole syncs.
    state.counters["longest_step_ms"] = longestMs;
}
BENCHMARK(BM_FirstSyncLongestStep)->Unit(benchmark::kMillisecond)->Iterations(3);

// The sync runs once before the loop, so only the lookup is timed.
void BM_OthersOfADay(benchmark::State &state)
{
    application();
    TempProgramDir home;
    FakeFileSaver saver;
    FakeCalendarServer server;
    fillServer(server);
    DaySync sync(home.path(), saver, server);
    qint64 ignored = 0;
    runFirstSync(sync, ignored);
    for (auto _ : state)
        benchmark::DoNotOptimize(sync.othersOn(QDate(2025, 6, 2)));
}
BENCHMARK(BM_OthersOfADay)->Unit(benchmark::kMillisecond);

} // namespace
