/*
 * Switches between the calendar window and today's notice, closing the one before opening the
 * other. Both are made on demand and held in QPointers, because the notice deletes itself once
 * closed. Other people's events come from a callback and are joined to the day's text whenever the
 * notice is filled.
 */
#include "ScheduleCalendar.h"

#include "CalendarWindow.h"
#include "ScheduleSettings.h"
#include "ScheduleTexts.h"
#include "TodayNotice.h"
#include "core/AppContext.h"
#include "core/Voice.h"
#include "platform/forms/WindowPlacement.h"
#include "platform/ports/Platform.h"

#include <QAction>

ScheduleCalendar::ScheduleCalendar(AppContext &context, const QWidget &herWindow)
    : m_context(context)
    , m_herWindow(herWindow)
    , m_store(context.programDirectory, *context.platform.files)
{
}

ScheduleCalendar::~ScheduleCalendar()
{
    // The notice's own deletion after closing is only scheduled, so both are deleted here, while
    // m_store, which the notice refers to, still exists.
    closeWindows();
    delete m_calendar;
    delete m_notice;
}

void ScheduleCalendar::openCalendar()
{
    if (m_notice)
        m_notice->close();
    if (!m_calendar) {
        m_calendar = new CalendarWindow(m_context, m_store);
        // The callback and the menu are handed over only when a window is made, so setExtras() has
        // to come before that.
        m_calendar->setOthers(m_extras.othersOn);
        m_calendar->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (const CalendarExtras::MenuItem &item : m_extras.menu) {
            auto *action = new QAction(item.text, m_calendar);
            action->setShortcut(item.shortcut);
            QObject::connect(action, &QAction::triggered, m_calendar, item.picked);
            m_calendar->addAction(action);
        }
    }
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
    // Only her own text counts: a day with nothing but other people's events opens no notice.
    if (!m_store.hasText(today.year(), today.month(), today.day()))
        return;
    if (!m_notice)
        m_notice = new TodayNotice(m_context, m_store);
    m_notice->present(today, todayWithOthers(today), WindowPlacement::herScreenArea(m_herWindow));
    m_context.voice.playVoice(ScheduleTexts::noticeVoice1);
    m_context.voice.playVoice(ScheduleTexts::noticeVoice2);
}

void ScheduleCalendar::followDisk(const QString &name)
{
    if (m_calendar)
        m_calendar->followDisk(name);
}

// Everyone else's events of the day go below her text, after an empty line.
DayText ScheduleCalendar::todayWithOthers(QDate today) const
{
    DayText day = m_store.loadDay(today.year(), today.month(), today.day());
    const QStringList others = m_extras.othersOn ? m_extras.othersOn(today) : QStringList();
    if (!others.isEmpty())
        day.text += QStringLiteral("\n\n") + others.join(u'\n');
    return day;
}

void ScheduleCalendar::othersChanged()
{
    if (m_calendar)
        m_calendar->othersChanged();
    // A closed notice can linger until its deferred deletion, hence the visibility test. The date
    // on show is kept, even past midnight.
    if (m_notice && m_notice->isVisible())
        m_notice->present(m_notice->shownDate(), todayWithOthers(m_notice->shownDate()),
                          WindowPlacement::herScreenArea(m_herWindow));
}

void ScheduleCalendar::closeWindows()
{
    if (m_calendar)
        m_calendar->close();
    if (m_notice)
        m_notice->close();
}
