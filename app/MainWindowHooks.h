#pragma once

#include <QStringList>

class MainWindow;

// Where the other subsystems join the main window's start-up, commands, activation and exit. The program
// implements it by forwarding to each subsystem; every call does nothing until a subsystem answers it.
class MainWindowHooks {
public:
    virtual ~MainWindowHooks() = default;

    // Start-up, in the order the main window calls them.
    virtual void loadState() { } // launcher slots, copy destination, notice mute flags, clock mode, timed exit
    virtual void clearAlarm() { }
    virtual void prepareArchiver() { }
    virtual void setResourceWarningLevel(int percent) { Q_UNUSED(percent) }
    // Her first frame is on the screen: what it does not show (the launcher's slots) is read now.
    virtual void windowShown() { }
    virtual void openNotes() { } // the composer is initialised and the notes of the last run reopen
    virtual void startTimers() { } // the time services, the resource check and the other timers of the panels
    virtual void showTodayNoticeAtStart() { }

    // Exit sequence and close-all.
    virtual void saveState() { }
    virtual void closeOtherWindows() { }
    virtual void closeForSessionEnd() { } // notes, calculator, calendar, today's notice, guide

    virtual void activated() { } // CD control prepared, composer text and look restored

    // Commands of the panels and the character.
    virtual void showServiceSettingsDialog() { }
    virtual void showGuide() { }
    virtual void closeGuide() { }
    virtual void openTarot() { }
    virtual void openCalculator() { }
    virtual void composerOpening() { } // the window is about to widen over the note composer
    virtual void launchButtonsNeeded() { } // the launcher panel or the screen-saver button is about to show
    virtual void openCalendar() { }
    virtual void openTodayNotice() { }
    virtual void fillStorageList() { }
    virtual void filesDropped(const QStringList &paths) { Q_UNUSED(paths) }
    virtual bool dropWelcome() { return true; }
    // A drop waited for its action when a panel switch or the menu took the window elsewhere.
    virtual void dropAbandoned() { }
};
