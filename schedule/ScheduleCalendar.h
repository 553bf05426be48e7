#pragma once

#include "CalendarWindow.h"
#include "DayStore.h"
#include "TodayNotice.h"

#include <QKeySequence>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;
struct AppContext;

// What the calendar sync adds to the calendar: everyone else's events of a day, one line each, and the items of
// the calendar window's menu (its context menu, also opened from the keyboard).
struct CalendarExtras {
    struct MenuItem {
        QString text;
        QKeySequence shortcut;
        std::function<void()> picked;
    };
    std::function<QStringList(QDate)> othersOn;
    std::vector<MenuItem> menu;
};

// The schedule calendar as the main window sees it: the calendar window and today's notice, one of each at a
// time, never both at once.
class ScheduleCalendar {
public:
    // Today's notice opens in the middle of the monitor that herWindow is on.
    ScheduleCalendar(AppContext &context, const QWidget &herWindow);
    ~ScheduleCalendar();
    ScheduleCalendar(const ScheduleCalendar &) = delete;
    ScheduleCalendar &operator=(const ScheduleCalendar &) = delete;

    // Left click on the calendar icon: today's notice closes and the calendar opens (or comes to the front).
    void openCalendar();
    // Right click on the calendar icon: the calendar closes, then today's notice as at start-up.
    void openTodayNotice();
    // The end of start-up: today's text, unless the notice is in standby or today has no text.
    void showTodayNotice();
    void setExtras(CalendarExtras extras) { m_extras = std::move(extras); }
    // Everyone else's events changed: an open calendar and an open notice show them in place.
    void othersChanged();
    // Exit sequence and close-all: both windows close, each saving what it keeps.
    void closeWindows();
    // A day file or the marks file another program changed reaches the open calendar; today's notice is not
    // opened for it.
    void followDisk(const QString &name);

    CalendarWindow *calendar() const { return m_calendar; }
    TodayNotice *notice() const { return m_notice; }

private:
    DayText todayWithOthers(QDate today) const;

    AppContext &m_context;
    const QWidget &m_herWindow;
    CalendarExtras m_extras;
    DayStore m_store;
    QPointer<CalendarWindow> m_calendar;
    QPointer<TodayNotice> m_notice;
};
