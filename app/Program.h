#pragma once

#include "MainWindowHooks.h"
#include "core/AppContext.h"
#include "core/Character.h"
#include "core/CharacterAnimation.h"
#include "core/SaveFailureNotice.h"
#include "core/SoundSequence.h"
#include "core/Voice.h"
#include "core/Waiter.h"
#include "core/settings/ServiceSettings.h"
#include "core/settings/SettingsFile.h"
#include "launcher/LauncherSlots.h"
#include "notes/NoteHandOver.h"
#include "platform/ports/CalendarPorts.h"

#include <QPointer>

#include <memory>
#include <optional>

class CalculatorWindow;
class CalendarSync;
class CalendarSyncWindow;
class DataFolderWatch;
class DesktopUtilities;
class LauncherPanel;
class MainWindowUtilityHost;
class GuideWindow;
class MainWindow;
class TarotWindow;
class NoteComposer;
class NoteDesk;
class ScheduleCalendar;
class TimeServices;

// The whole program: the shared records, the main window and every subsystem, wired together.
// The executable makes it with the real platform; tests make it with fakes.
class Program : public MainWindowHooks {
public:
    Program(Platform &platform, const QString &programDirectory, CalendarPorts calendar = CalendarPorts::real());
    ~Program() override;

    MainWindow &mainWindow() { return *m_mainWindow; }
    AppContext &context() { return m_context; }
    // Start-up from loading the settings on; the single-instance check comes before.
    void start();
    // The exit sequence, when the desktop session ends her (SIGTERM, SIGHUP) or Ctrl+C does.
    void endForSignal();

    TimeServices &timeServices() { return *m_timeServices; }
    CalendarSync &calendarSync() { return *m_calendarSync; }
    // "カレンダー同期": from the tray menu, the calendar window's menu and the keyboard.
    void openCalendarSync();

    // The main window's hooks, answered by the subsystems.
    void loadState() override;
    void clearAlarm() override;
    void startTimers() override;
    void saveState() override;
    void closeOtherWindows() override;
    void showServiceSettingsDialog() override;
    void openNotes() override;
    void activated() override;
    void closeForSessionEnd() override;
    void openCalendar() override;
    void openTodayNotice() override;
    void showTodayNoticeAtStart() override;
    void openCalculator() override;
    void openTarot() override;
    void showGuide() override;
    void closeGuide() override;
    void prepareArchiver() override;
    void setResourceWarningLevel(int percent) override;
    void windowShown() override;
    void composerOpening() override;
    void launchButtonsNeeded() override;
    void fillStorageList() override;
    void filesDropped(const QStringList &paths) override;
    bool dropWelcome() override;
    void dropAbandoned() override;

private:
    void reportSettingsFailure(const SaveResult &result);
    // One of her files changed on disk (another program, or her own save): the part of her that shows it reads it
    // again.
    void followDisk(const QString &name);
    void wireCalendarSync();

    SettingsFile m_settings;
    ServiceSettings m_service;
    SoundSequence m_sequence;
    Voice m_voice;
    Waiter m_waiter;
    Character m_character;
    CharacterAnimation m_animation;
    AppContext m_context;
    std::unique_ptr<MainWindow> m_mainWindow;
    // The subsystems go before the main window they live in.
    std::unique_ptr<TimeServices> m_timeServices;
    std::unique_ptr<MainWindowUtilityHost> m_utilityHost;
    std::unique_ptr<DesktopUtilities> m_utilities;
    NoteHandOver m_noteHandOver;
    std::unique_ptr<NoteDesk> m_noteDesk;
    // Built at the first use of the composer and the launch buttons; until the buttons are made, the slots read
    // once her first frame is on the screen are what the exit saves.
    std::optional<LauncherSlots> m_launcherSlots;
    std::unique_ptr<LauncherPanel> m_launcher;
    NoteComposer *m_composer = nullptr;
    std::unique_ptr<ScheduleCalendar> m_schedule;
    CalendarPorts m_calendarPorts;
    std::unique_ptr<CalendarSync> m_calendarSync;
    QPointer<CalendarSyncWindow> m_syncWindow;
    // Made at first use and kept for the whole run: their animations and voices run nested event loops.
    std::unique_ptr<CalculatorWindow> m_calculator;
    std::unique_ptr<TarotWindow> m_tarot;
    std::unique_ptr<GuideWindow> m_guide;
    std::unique_ptr<DataFolderWatch> m_folderWatch;
    SaveFailureTeller m_saveFailures;
    bool m_endingForSignal = false;
};
