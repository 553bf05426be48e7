#pragma once

#include "NoticeKind.h"
#include "core/settings/ServiceSettings.h"

#include <QTime>

#include <array>
#include <functional>

class AlarmClock;
class Clock;
class SoundSequence;
class Voice;

// The 500 ms scheduler tick: the timed-exit check, then the alarm, the coffee breaks, the weekly calls and the
// annual calls. An entry fires at the first tick between second 0 and second 30 of its minute and is re-armed
// from second 32 on. An entry that fires while she speaks is marked at once; its sound and notice follow when she
// has finished.
class CallScheduler {
public:
    struct Services {
        const ServiceSettings &settings;
        Voice &voice;
        const Clock &clock;
        AlarmClock &alarm;
        NoticeBoard &notices;
        SoundSequence &sequence;
    };
    CallScheduler(Services services, int &currentCallIndex);

    // Runs first on every tick; the timed Windows exit hooks in here. It says whether its marker moves on the
    // next tick.
    void setExitCheck(std::function<bool()> check) { m_exitCheck = std::move(check); }

    void tickScheduler();
    // Milliseconds until the next tick that may change anything: the entries fire and are armed again at whole
    // minutes, the alarm at its second; the exit marker and a tick dropped while a sound played want the next.
    qint64 untilNextChange(const QTime &now) const;

    using FiredFlags = std::array<bool, timedTableRows>;
    const FiredFlags &coffeeFired() const { return m_coffeeFired; }
    const FiredFlags &weeklyFired() const { return m_weeklyFired; }
    const FiredFlags &annualFired() const { return m_annualFired; }

private:
    void tickAlarm();
    void tickCoffee(const QString &now);
    void tickWeekly(const QString &now, const QString &today);
    void tickAnnual(const QString &now, const QString &date);
    void fireCall(NoticeKind kind, int entry, const QString &sound, bool &fired);

    Services m_services;
    int &m_currentCallIndex;
    std::function<bool()> m_exitCheck;
    bool m_exitMarkerMoves = false;
    bool m_tickDropped = false;
    FiredFlags m_coffeeFired {};
    FiredFlags m_weeklyFired {};
    FiredFlags m_annualFired {};
    bool m_ticking = false;
};
