#include "TimeServices.h"

#include "ServiceSettingsDialog.h"
#include "core/AppContext.h"
#include "platform/ports/Platform.h"

namespace {

constexpr int tickInterval = 500;

} // namespace

TimeServices::TimeServices(AppContext &context, QWidget &mainWindow)
    : m_context(context)
    , m_alarm(*context.platform.dialogs, *context.platform.clock)
    , m_chime(context.service, context.voice, *context.platform.clock)
    , m_notices(context, m_currentCallIndex)
    , m_scheduler({ context.service, context.voice, *context.platform.clock, m_alarm, m_notices, context.sequence },
                  m_currentCallIndex)
    , m_clock(context, m_alarm, mainWindow)
{
    // The label and the chime share one timer; the scheduler has its own.
    m_clockTimer.setInterval(tickInterval);
    connect(&m_clockTimer, &QTimer::timeout, this, [this] {
        m_clock.tickClock();
        m_chime.tickChime();
    });
    m_schedulerTimer.setInterval(tickInterval);
    connect(&m_schedulerTimer, &QTimer::timeout, this, [this] { m_scheduler.tickScheduler(); });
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
}

ServiceSettingsDialog &TimeServices::dialog()
{
    if (!m_dialog) {
        m_dialog = std::make_unique<ServiceSettingsDialog>(m_context);
        connect(m_dialog.get(), &ServiceSettingsDialog::notesOnTopChanged, this, &TimeServices::notesOnTopChanged);
        m_dialog->fill();
    }
    return *m_dialog;
}

void TimeServices::showServiceSettingsDialog()
{
    dialog().showServiceSettingsDialog();
}

void TimeServices::closeWindows()
{
    if (m_dialog)
        m_dialog->hide();
    m_notices.closeAll();
}
