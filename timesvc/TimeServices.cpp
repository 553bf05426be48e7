#include "TimeServices.h"

#include "ServiceSettingsDialog.h"
#include "TimeText.h"
#include "core/AppContext.h"
#include "core/CharacterAnimation.h"
#include "platform/ports/Platform.h"

#include <algorithm>

namespace {

constexpr int tickInterval = 500;

} // namespace

TimeServices::TimeServices(AppContext &context, QWidget &mainWindow)
    : m_context(context)
    , m_alarm(*context.platform.dialogs, *context.platform.clock)
    , m_chime(context.service, context.voice, *context.platform.clock)
    , m_notices(context, m_currentCallIndex, mainWindow)
    , m_scheduler({ context.service, context.voice, *context.platform.clock, m_alarm, m_notices, context.sequence },
                  m_currentCallIndex)
    , m_clock(context, m_alarm, mainWindow)
    , m_clockTimer(tickInterval)
    , m_schedulerTimer(tickInterval)
    , m_jumpWatch(*context.platform.clock)
{
    // The label and the chime share one timer; the scheduler has its own. Both sleep through the ticks that find
    // nothing to do: the label's text turns with the minute, and the chime, the alarm and the entries are due at a
    // minute or a second on the clock.
    // Each tick first looks for a jump of the clock that nobody announced: the ticks woken by it aim anew.
    connect(&m_clockTimer, &TickTimer::timeout, this, [this] {
        m_jumpWatch.look();
        m_clock.tickClock();
        m_chime.tickChime();
        const QTime now = m_context.platform.clock->now().time();
        const qint64 nextMinute = TimeText::untilNextMinute(now);
        sleepFor(m_clockTimer, std::min(nextMinute, m_chime.untilNextTry(now).value_or(nextMinute)));
    });
    connect(&m_schedulerTimer, &TickTimer::timeout, this, [this] {
        m_jumpWatch.look();
        m_scheduler.tickScheduler();
        sleepFor(m_schedulerTimer, m_scheduler.untilNextChange(m_context.platform.clock->now().time()));
    });
    connect(&context.platform.clock->jumps(), &ClockJumps::jumped, this, &TimeServices::wakeTicks);
    connect(&m_clock, &ClockDisplay::alarmAsked, &m_schedulerTimer, &TickTimer::wake);
}

TimeServices::~TimeServices() = default;

void TimeServices::loadState()
{
    m_notices.loadMuteFlags();
    m_clock.loadClockMode();
}

void TimeServices::saveState() const
{
    m_notices.saveMuteFlags();
    m_clock.saveClockMode();
}

void TimeServices::start()
{
    m_clock.start();
    m_clockTimer.start();
    m_schedulerTimer.start();
    m_jumpWatch.start();
}

ServiceSettingsDialog &TimeServices::dialog()
{
    if (!m_dialog) {
        m_dialog = std::make_unique<ServiceSettingsDialog>(m_context);
        connect(m_dialog.get(), &ServiceSettingsDialog::notesOnTopChanged, this, &TimeServices::notesOnTopChanged);
        // The ticks read the settings as they are at each tick: a change shows at the next.
        connect(m_dialog.get(), &ServiceSettingsDialog::reloaded, this, [this] {
            wakeTicks();
            m_context.animation.wakeIdle();
            emit serviceSettingsReloaded();
        });
        m_dialog->fill();
    }
    return *m_dialog;
}

// While the settings dialog is open its boxes and entries act at once: the ticks do not sleep.
void TimeServices::sleepFor(TickTimer &timer, qint64 milliseconds)
{
    const bool editing = m_dialog && m_dialog->isVisible();
    timer.sleep(editing ? 1 : timer.ticksUntil(milliseconds));
}

void TimeServices::wakeTicks()
{
    m_clockTimer.wake();
    m_schedulerTimer.wake();
    m_clock.wakeTicks();
}

void TimeServices::showServiceSettingsDialog()
{
    dialog().showServiceSettingsDialog();
    wakeTicks();
}

void TimeServices::followSettingsFile()
{
    if (m_dialog && m_dialog->isVisible())
        return;
    dialog().reload();
}

void TimeServices::closeWindows()
{
    if (m_dialog)
        m_dialog->hide();
    m_notices.closeAll();
}
