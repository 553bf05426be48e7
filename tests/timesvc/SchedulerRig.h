#pragma once

#include "tests/support/TestContext.h"
#include "timesvc/AlarmClock.h"
#include "timesvc/CallScheduler.h"
#include "timesvc/TimedEntries.h"

#include <QDateTime>

#include <vector>

// Records each notice the scheduler raises with what was true at that moment.
struct RecordingBoard final : NoticeBoard {
    struct Shown {
        NoticeKind kind;
        int callIndex;
        int soundsBefore;
    };
    RecordingBoard(const int &callIndex, const FakeSoundOut &sound)
        : m_callIndex(callIndex)
        , m_sound(sound)
    {
    }
    void show(NoticeKind kind) override
    {
        shown.push_back({ kind, m_callIndex, static_cast<int>(m_sound.plays().size()) });
    }
    std::vector<Shown> shown;

private:
    const int &m_callIndex;
    const FakeSoundOut &m_sound;
};

// A scheduler over fakes, with the clock set from ISO texts ("2024-04-01T08:05:00"; 2024-04-01 is a Monday).
struct SchedulerRig {
    TestContext t;
    int callIndex = 0;
    AlarmClock alarm { *t.fakes.dialogs, *t.fakes.clock };
    RecordingBoard board { callIndex, *t.fakes.sound };
    CallScheduler scheduler { { t.service, t.voice, *t.fakes.clock, alarm, board, t.sequence }, callIndex };

    void setNow(const QString &iso) { t.fakes.clock->setNow(QDateTime::fromString(iso, Qt::ISODateWithMs)); }
    void tickAt(const QString &iso)
    {
        setNow(iso);
        scheduler.tickScheduler();
    }
    // Switches entry `row` (0–19) on at `time`, every day for a weekly entry, on `date` for an annual one.
    void enable(TimedTable table, int row, const QString &time, const QString &date = QStringLiteral("2024-04-01"))
    {
        switch (table) {
        case TimedTable::Coffee:
            t.service.coffee()[row] = { QStringLiteral("1"), time };
            break;
        case TimedTable::Weekly:
            t.service.weekly()[row]
                = { QStringLiteral("1"), time, QStringLiteral("call %1").arg(row + 1), QStringLiteral("8") };
            break;
        case TimedTable::Annual:
            t.service.annual()[row] = { QStringLiteral("1"), date, time, QStringLiteral("day %1").arg(row + 1) };
            break;
        }
    }
    bool fired(TimedTable table, int row) const
    {
        switch (table) {
        case TimedTable::Coffee:
            return scheduler.coffeeFired()[row];
        case TimedTable::Weekly:
            return scheduler.weeklyFired()[row];
        case TimedTable::Annual:
            return scheduler.annualFired()[row];
        }
        return false;
    }
};
