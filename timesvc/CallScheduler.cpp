/*
 * Compares the clock with the alarm and three tables of timed entries on each tick, and raises
 * notices and sounds for those that match. Each table row has a fired flag that stops the ticks of
 * one minute from firing it repeatedly. Sounds and notices are handed to the sound sequence as
 * callbacks, so they may run after the tick that decided on them. After a tick, untilNextChange
 * tells how long the next one can wait.
 */
#include "CallScheduler.h"

#include "AlarmClock.h"
#include "TimeText.h"
#include "core/SoundSequence.h"
#include "core/Voice.h"
#include "platform/ports/Clock.h"

#include <algorithm>

namespace {

constexpr int alarmPlays = 3;
// Qt numbers weekdays from 1 (Monday) to 7 (Sunday), so this value matches no single day.
const QString everyDay = QStringLiteral("8");

bool isOn(const QString &field)
{
    return field == u"1";
}

// Text comparisons with the clock "hh:mm:ss": the entry's minute up to its second 30 fires it...
bool inFiringWindow(const QString &entryTime, const QString &now)
{
    // Text order equals time order only while both sides are zero-padded: an entry at 09:15 fires
    // from 09:15:00 through 09:15:30, but "9:15" would sort after "10:00:00".
    return entryTime <= now && entryTime.left(5) + QStringLiteral(":30") >= now;
}

// ... and from its second 32 on it is armed again.
bool pastRearming(const QString &entryTime, const QString &now)
{
    return entryTime.left(5) + QStringLiteral(":32") <= now;
}

} // namespace

CallScheduler::CallScheduler(Services services, int &currentCallIndex)
    : m_services(services)
    , m_currentCallIndex(currentCallIndex)
{
}

void CallScheduler::tickScheduler()
{
    // The user's sound files play synchronously and let timers run meanwhile; a tick arriving during them is
    // dropped, as it would be while the sound held the program.
    if (m_ticking) {
        // Makes untilNextChange return 0, so the lost tick is made up for without waiting for the
        // next minute.
        m_tickDropped = true;
        return;
    }
    m_ticking = true;
    m_tickDropped = false;
    m_exitMarkerMoves = m_exitCheck && m_exitCheck();
    // One reading serves the three tables, so a minute or date change cannot fall between them.
    const QDateTime now = m_services.clock.now();
    const QString time = TimeText::clockText(now.time());
    tickAlarm();
    tickCoffee(time);
    tickWeekly(time, QString::number(now.date().dayOfWeek()));
    tickAnnual(time, TimeText::dateText(now.date()));
    m_ticking = false;
}

qint64 CallScheduler::untilNextChange(const QTime &now) const
{
    if (m_exitMarkerMoves || m_tickDropped)
        return 0;
    const qint64 nextMinute = TimeText::untilNextMinute(now);
    // At 10:15:40 the minute is 20000 ms away, but an alarm set for 10:15:50 shortens the wait to
    // 10000 ms.
    return std::min(nextMinute, m_services.alarm.untilDue(now).value_or(nextMinute));
}

void CallScheduler::tickAlarm()
{
    if (!m_services.alarm.due())
        return;
    m_services.sequence.afterSequence([this] {
        if (m_services.settings.ownSoundFiles()) {
            for (int play = 0; play < alarmPlays; ++play)
                m_services.voice.playFileSync(m_services.settings.alarmSound());
        }
        // Comes after the blocking plays, whereas the other notices open before their sound.
        m_services.notices.show(NoticeKind::Alarm);
    });
}

void CallScheduler::tickCoffee(const QString &now)
{
    if (!m_services.settings.coffeeTimes())
        return;
    const auto &table = m_services.settings.coffee();
    for (int i = 0; i < timedTableRows; ++i) {
        if (!isOn(table[i].on))
            continue;
        bool &fired = m_coffeeFired[i];
        if (!fired && inFiringWindow(table[i].time, now)) {
            // Marked before the callback runs, since later ticks in the same window would
            // otherwise queue the break again.
            fired = true;
            m_services.sequence.afterSequence([this] {
                m_services.notices.show(NoticeKind::Break);
                if (m_services.settings.ownSoundFiles())
                    m_services.voice.playFileSync(m_services.settings.coffeeSound());
            });
        } else if (fired && pastRearming(table[i].time, now)) {
            fired = false;
        }
    }
}

void CallScheduler::tickWeekly(const QString &now, const QString &today)
{
    if (!m_services.settings.weeklyCalls())
        return;
    const auto &table = m_services.settings.weekly();
    for (int i = 0; i < timedTableRows; ++i) {
        const WeeklyEntry &entry = table[i];
        if (!isOn(entry.on))
            continue;
        bool &fired = m_weeklyFired[i];
        const bool onThisDay = entry.day == today || entry.day == everyDay;
        // The weekday limits firing only; re-arming below ignores it. Rows are passed on counted
        // from 1.
        if (!fired && inFiringWindow(entry.time, now) && onThisDay)
            fireCall(NoticeKind::WeeklyCall, i + 1, m_services.settings.weeklySound(), fired);
        else if (fired && pastRearming(entry.time, now))
            fired = false;
    }
}

void CallScheduler::tickAnnual(const QString &now, const QString &date)
{
    const auto &table = m_services.settings.annual();
    for (int i = 0; i < timedTableRows; ++i) {
        const AnnualEntry &entry = table[i];
        if (!isOn(entry.on) || entry.date != date)
            continue;
        bool &fired = m_annualFired[i];
        if (!fired && inFiringWindow(entry.time, now))
            fireCall(NoticeKind::AnnualCall, i + 1, m_services.settings.annualSound(), fired);
        else if (fired && pastRearming(entry.time, now))
            fired = false;
    }
}

void CallScheduler::fireCall(NoticeKind kind, int entry, const QString &sound, bool &fired)
{
    fired = true;
    // Takes the sound name by value because the callback can outlive the arguments, while the flag
    // reference is used only before this point.
    m_services.sequence.afterSequence([this, kind, entry, sound] {
        // Set here and not when the call fires, so two calls queued in one tick do not overwrite
        // each other's number before their notices open.
        m_currentCallIndex = entry;
        m_services.notices.show(kind);
        if (m_services.settings.ownSoundFiles())
            m_services.voice.playFileSync(sound);
    });
}
