#pragma once

#include "AlarmClock.h"
#include "CallScheduler.h"
#include "ClockDisplay.h"
#include "HourlyChime.h"
#include "Notices.h"

#include "core/ClockJumpWatch.h"
#include "core/TickTimer.h"

#include <QObject>

#include <functional>
#include <memory>

class AnalogClock;
class ClockLabel;
class ServiceSettingsDialog;
struct AppContext;

// The time services as the main window uses them: the chime, the alarm, the scheduler of timed entries and their
// notices, the settings dialog and the clock on the main window.
class TimeServices : public QObject {
    Q_OBJECT
public:
    // The clock label and the analog face become children of mainWindow at its top-left corner; the settings
    // dialog is made here and stays hidden.
    TimeServices(AppContext &context, QWidget &mainWindow);
    ~TimeServices() override;

    // Start-up, after the service settings were loaded: the notice mute flags (TMER_POS), the clock mode
    // (TME_TIME), and the settings dialog filled from the record.
    void loadState();
    // Exit sequence: writes the same keys.
    void saveState() const;
    void clearAlarm() { m_alarm.clearAlarm(); }
    // Runs first on every scheduler tick and says whether the exit marker moves on the next.
    void setExitCheck(std::function<bool()> check) { m_scheduler.setExitCheck(std::move(check)); }
    // The timed exit changed: its check runs at the next tick.
    void wakeScheduler() { m_schedulerTimer.wake(); }
    // Starts the chime, the scheduler and the clock timers, and the watch on the wall clock.
    void start();

    void showServiceSettingsDialog();
    // The settings file was read again: the service settings record follows, unless the dialog is open, whose
    // boxes are her live settings; it reads the file as it closes.
    void followSettingsFile();
    // Exit sequence: the settings dialog and the notices go.
    void closeWindows();

    ClockLabel *clockLabel() const { return m_clock.label(); }
    AnalogClock *analogClock() const { return m_clock.face(); }
    // Built and filled at its first use, after her first frame: only the dialog changes the record it shows,
    // so it shows what it would have shown had it been filled at start.
    ServiceSettingsDialog &dialog();
    Notices &notices() { return m_notices; }
    AlarmClock &alarm() { return m_alarm; }
    HourlyChime &chime() { return m_chime; }
    CallScheduler &scheduler() { return m_scheduler; }
    ClockDisplay &clock() { return m_clock; }
    int currentCallIndex() const { return m_currentCallIndex; }
    TickTimer &clockTimer() { return m_clockTimer; }
    TickTimer &schedulerTimer() { return m_schedulerTimer; }
    ClockJumpWatch &jumpWatch() { return m_jumpWatch; }

signals:
    // "付箋を常に上に" was changed in the dialog.
    void notesOnTopChanged();
    // The service settings record was read again from the file.
    void serviceSettingsReloaded();

private:
    void sleepFor(TickTimer &timer, qint64 milliseconds);
    void wakeTicks();

    AppContext &m_context;
    int m_currentCallIndex = 0;
    AlarmClock m_alarm;
    HourlyChime m_chime;
    Notices m_notices;
    CallScheduler m_scheduler;
    ClockDisplay m_clock;
    std::unique_ptr<ServiceSettingsDialog> m_dialog;
    TickTimer m_clockTimer;
    TickTimer m_schedulerTimer;
    ClockJumpWatch m_jumpWatch;
};
