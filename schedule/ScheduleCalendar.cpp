#include "ScheduleCalendar.h"

#include "CalendarWindow.h"
#include "ScheduleSettings.h"
#include "ScheduleTexts.h"
#include "TodayNotice.h"
#include "core/AppContext.h"
#include "core/Voice.h"
#include "platform/forms/WindowPlacement.h"
#include "platform/ports/Platform.h"

ScheduleCalendar::ScheduleCalendar(AppContext &context, const QWidget &herWindow)
    : m_context(context)
    , m_herWindow(herWindow)
    , m_store(context.programDirectory, *context.platform.files)
{
}

ScheduleCalendar::~ScheduleCalendar()
{
    closeWindows();
    delete m_calendar;
    delete m_notice;
}

void ScheduleCalendar::openCalendar()
{
    if (m_notice)
        m_notice->close();
    if (!m_calendar)
        m_calendar = new CalendarWindow(m_context, m_store);
    m_calendar->show();
    m_calendar->raise();
    m_calendar->activateWindow();
}

void ScheduleCalendar::openTodayNotice()
{
    if (m_calendar)
        m_calendar->close();
    showTodayNotice();
}

void ScheduleCalendar::showTodayNotice()
{
    if (ScheduleSettings(m_context.settings).readNoticeMode() == NoticeMode::Standby)
        return;
    const QDate today = m_context.platform.clock->now().date();
    if (!m_store.hasText(today.year(), today.month(), today.day()))
        return;
    if (!m_notice)
        m_notice = new TodayNotice(m_context, m_store);
    m_notice->present(today, m_store.loadDay(today.year(), today.month(), today.day()),
                      WindowPlacement::herScreenArea(m_herWindow));
    m_context.voice.playVoice(ScheduleTexts::noticeVoice1);
    m_context.voice.playVoice(ScheduleTexts::noticeVoice2);
}

void ScheduleCalendar::followDisk(const QString &name)
{
    if (m_calendar)
        m_calendar->followDisk(name);
}

void ScheduleCalendar::closeWindows()
{
    if (m_calendar)
        m_calendar->close();
    if (m_notice)
        m_notice->close();
}
