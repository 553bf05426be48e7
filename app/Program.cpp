/*
 * Builds the main window and its subsystems, connects them, and answers the window's hooks by
 * passing them on. The constructor only wires; start() hands control to the main window, which
 * calls back through the hooks for loading, timers, commands and exit. Changes on disk come in
 * through followDisk(), which picks the subsystem to tell. The launcher panel, composer,
 * calculator, tarot, guide and sync window are made on demand, so code that reaches them checks
 * first whether they exist.
 */
#include "Program.h"

#include "MainWindow.h"
#include "app/MainWindowUtilityHost.h"
#include "calc/CalculatorWindow.h"
#include "core/ProgramDirectory.h"
#include "core/SaveFailureNotice.h"
#include "help/GuideWindow.h"
#include "launcher/LauncherPanel.h"
#include "notes/NoteComposer.h"
#include "notes/NoteDesk.h"
#include "platform/forms/CustomControl.h"
#include "platform/ports/DataFolderWatch.h"
#include "platform/ports/Platform.h"
#include "platform/ports/TemporaryFiles.h"
#include "schedule/ScheduleCalendar.h"
#include "schedule/sync/CalendarSync.h"
#include "schedule/sync/CalendarSyncWindow.h"
#include "schedule/sync/SyncTexts.h"
#include "tarot/TarotWindow.h"
#include "timesvc/TimeServices.h"
#include "utilities/DesktopUtilities.h"
#include "utilities/StoragePanel.h"
#include "utilities/TimedExit.h"

#include <QDir>
#include <QFileInfo>

#include <QShortcut>

#include <algorithm>
#include <cstdio>

namespace {

// A save, copy or extraction killed before its rename leaves its temporary file beside its target. Those of a
// writer that is gone are removed from the folders she writes into that are known at start: her data folder and
// its folders, the folders that symbolic links there lead to, and the copy destination.
void removeAbandonedTemporaryFiles(const QString &dataFolder, const QString &copyDestination)
{
    QStringList folders { dataFolder, copyDestination };
    const QFileInfoList entries = QDir(dataFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // isDir() follows symbolic links, so a link to a folder is taken here under its real path.
        // A link to a file adds the folder of its target instead: a link to /mnt/x/b.txt adds
        // /mnt/x.
        if (entry.isDir())
            folders.append(entry.canonicalFilePath());
        else if (entry.isSymLink())
            folders.append(
                QFileInfo(entry.exists() ? entry.canonicalFilePath() : entry.symLinkTarget()).absolutePath());
    }
    // An unset copy destination or a path that no longer resolves is empty and names no folder to
    // search.
    folders.removeAll(QString());
    // Two links to files in one folder add that folder twice; one pass over it is enough.
    folders.removeDuplicates();
    for (const QString &folder : std::as_const(folders))
        TemporaryFiles::removeAbandoned(folder);
}

} // namespace

// Members are built in the order the header declares them, whatever the order of this list, so a
// member may use only those declared before it. The main window receives *this while the
// subsystems are still unbuilt; hooks that reach them can be called only after construction, which
// is why start() is a separate step.
Program::Program(Platform &platform, const QString &programDirectory, CalendarPorts calendar)
    : m_settings(settingsPathIn(programDirectory), *platform.files, NewFileMode::Private)
    , m_service(programDirectory)
    , m_sequence(platform.sound)
    , m_voice(*platform.sound, m_service, programDirectory)
    , m_waiter(*platform.clock, m_sequence)
    , m_animation(m_character, m_voice, m_waiter, m_service, { *platform.clock, *platform.random, *platform.probe })
    , m_context { platform, programDirectory, m_settings,  m_service, m_voice,
                  m_waiter, m_character,      m_animation, m_sequence }
    , m_mainWindow(std::make_unique<MainWindow>(m_context, *this))
    , m_timeServices(std::make_unique<TimeServices>(m_context, *m_mainWindow))
    , m_utilityHost(std::make_unique<MainWindowUtilityHost>(*m_mainWindow, programDirectory))
    , m_utilities(std::make_unique<DesktopUtilities>(m_context, *m_utilityHost))
    , m_noteDesk(std::make_unique<NoteDesk>(m_context, m_noteHandOver, *m_mainWindow))
    , m_schedule(std::make_unique<ScheduleCalendar>(m_context, *m_mainWindow))
    , m_calendarPorts(std::move(calendar))
    , m_calendarSync(std::make_unique<CalendarSync>(m_context, m_calendarPorts))
    , m_folderWatch(std::make_unique<DataFolderWatch>(programDirectory))
    , m_saveFailures(*platform.dialogs, *platform.clock)
{
    QObject::connect(m_folderWatch.get(), &DataFolderWatch::fileChanged, m_noteDesk.get(),
                     [this](const QString &name) { followDisk(name); });
    // The handler uses m_saveFailures, the last member listed above, which exists by the time this
    // body runs.
    m_settings.setSaveFailureHandler([this](const SaveResult &result) { reportSettingsFailure(result); });
    // Qt calls slots in the order of connection. The main window was built before this, so the
    // handlers it connected in its constructor run ahead of those of the utilities.
    m_utilityHost->install(*m_utilities);
    // The timed exit is checked first on every tick of the scheduler, and a new exit time is checked at the next.
    m_timeServices->setExitCheck([this] { return m_utilities->timedExitTick(); });
    QObject::connect(m_utilities.get(), &DesktopUtilities::timedExitChanged, m_timeServices.get(),
                     &TimeServices::wakeScheduler);
    QObject::connect(m_timeServices.get(), &TimeServices::notesOnTopChanged, m_noteDesk.get(),
                     [this] { m_noteDesk->applyNotesOnTop(); });
    QObject::connect(m_timeServices.get(), &TimeServices::serviceSettingsReloaded, m_mainWindow.get(),
                     [this] { m_mainWindow->showName(); });
    wireCalendarSync();
}

void Program::wireCalendarSync()
{
    // The lambdas below capture the object this reference names, not the local name, so they stay
    // valid after this method returns for as long as the platform's dialogs live.
    Dialogs &dialogs = *m_context.platform.dialogs;
    // The first part supplies the synchronised lines for a date. The second lists menu entries as
    // text, shortcut and action; import and export have an empty shortcut. Both work on the
    // schedule's own calendar, fetched when the entry is chosen.
    m_schedule->setExtras({ [this](QDate date) { return m_calendarSync->linesOn(date); },
                            { { SyncTexts::menuItem, calendarSyncShortcut(), [this] { openCalendarSync(); } },
                              { SyncTexts::importItem,
                                {},
                                [this, &dialogs] { m_calendarSync->askImport(dialogs, m_schedule->calendar()); } },
                              { SyncTexts::exportItem, {}, [this, &dialogs] {
                                   m_calendarSync->askExport(dialogs, m_schedule->calendar());
                               } } } });
    QObject::connect(m_calendarSync.get(), &CalendarSync::othersChanged, m_mainWindow.get(),
                     [this] { m_schedule->othersChanged(); });
    QObject::connect(m_calendarSync.get(), &CalendarSync::told, m_mainWindow.get(),
                     [this](const QString &message) { showSyncMessage(m_mainWindow.get(), message); });
    // The menu entry's key serves the calendar window; this shortcut gives the main window the
    // same key. The window is its parent and deletes it.
    auto *shortcut = new QShortcut(calendarSyncShortcut(), m_mainWindow.get());
    QObject::connect(shortcut, &QShortcut::activated, m_mainWindow.get(), [this] { openCalendarSync(); });

    // A reminder is the annual call's notice with the event's time and summary, and the annual call's sound.
    Notices &notices = m_timeServices->notices();
    // The gate reads the present state at each call, so a change of the mute flag counts at once.
    // It is open only if the annual call is not muted and the timed exit's marker is not moving;
    // either one closes it.
    m_calendarSync->reminders().setGate(
        [this, &notices] { return !notices.muted(NoticeKind::AnnualCall) && !m_utilities->timedExit().markerMoves(); });
    QObject::connect(m_calendarSync.get(), &CalendarSync::remind, m_mainWindow.get(),
                     [this, &notices](const Occurrence &occurrence) {
                         // The text is taken now and captured by value, because the occurrence is
                         // a signal argument and need not exist any more when the sequence lets
                         // the notice through.
                         const QString message = occurrence.line();
                         m_context.sequence.afterSequence([this, &notices, message] {
                             notices.showMessage(NoticeKind::AnnualCall, message);
                             if (m_service.ownSoundFiles())
                                 m_voice.playFileSync(m_service.annualSound());
                         });
                     });
}

// The QPointer becomes null by itself when the window is deleted, so a later call makes a new one;
// while it exists, it is brought to the front instead of being doubled.
void Program::openCalendarSync()
{
    if (m_syncWindow) {
        m_syncWindow->raise();
        m_syncWindow->activateWindow();
        return;
    }
    m_syncWindow = new CalendarSyncWindow(*m_calendarSync, *m_context.platform.dialogs, nullptr);
    m_syncWindow->show();
}

// Defined here, where the classes behind the unique_ptr members are complete; the header only
// declares them, and deleting them needs their full definitions.
Program::~Program() = default;

void Program::start()
{
    m_mainWindow->start();
}

void Program::endForSignal()
{
    // Set before close(), since closing can save the settings, and a failure there must already be
    // sent to standard error.
    m_endingForSignal = true;
    m_mainWindow->close();
}

// The settings stay in memory and are saved again with the next change and at exit. At the end of a desktop
// session no window may hold up the logout, so the failure goes to standard error.
void Program::reportSettingsFailure(const SaveResult &result)
{
    m_saveFailures.tell(m_mainWindow.get(), m_settings.path(), result,
                        m_endingForSignal ? SaveFailureTeller::Where::StandardError : SaveFailureTeller::Where::Screen);
}

// Sends a changed file's name to one follower: the settings file to the time services and notes,
// names starting with "PST" to the note desk, and the rest to the schedule.
void Program::followDisk(const QString &name)
{
    if (name == u"TAVISUP.INI") {
        // An emptied or half-written settings file would give her defaults for everything: she keeps what she has.
        if (QFileInfo(m_settings.path()).size() == 0)
            return;
        // Reloaded before the followers are told, so that they find the new values. A missing file
        // also has size 0, so deleting it does not get this far.
        m_settings.reload();
        m_timeServices->followSettingsFile();
        m_noteDesk->followInUse();
        return;
    }
    if (name.startsWith(u"PST")) {
        // The one character after the prefix is the note's number: "PST3" gives 3. A name with no
        // digit there gives 0.
        m_noteDesk->followText(name.mid(3, 1).toInt());
        return;
    }
    m_schedule->followDisk(name);
}

void Program::loadState()
{
    m_timeServices->loadState();
    m_utilities->loadState();
    // Must follow the utilities' loadState(), which supplies the copy destination.
    removeAbandonedTemporaryFiles(m_context.programDirectory, m_utilities->storage().copyDestination());
}

void Program::windowShown()
{
    // Filling this optional is what allows launchButtonsNeeded() to build the panel and
    // saveState() to write the slots.
    m_launcherSlots = readLauncherSlots(m_settings);
}

void Program::launchButtonsNeeded()
{
    // Before her first frame there are no slots to show.
    if (m_launcher || !m_launcherSlots)
        return;
    // Reached once per run: from here on m_launcher is set, and later calls return above.
    m_launcher = std::make_unique<LauncherPanel>(m_context, m_mainWindow.get());
    // The launch buttons exist only when the control library could be loaded.
    for (int n = 1; n <= LauncherPanel::slotCount; ++n) {
        if (CustomControl *slot = m_launcher->slot(n))
            m_mainWindow->addPanelElement(Panel::Launcher, slot->widget(), LauncherPanel::slotPlace(n));
    }
    if (CustomControl *saver = m_launcher->screenSaverButton())
        m_mainWindow->setScreenSaverButton(saver->widget());
    // The buttons are filled after they are placed in the window.
    m_launcher->loadLauncherSlots();
}

void Program::composerOpening()
{
    if (m_composer)
        return;
    // Made when the window first widens over it; until then the hand-over holds its text and look.
    m_composer = new NoteComposer(m_context, m_noteHandOver, *m_noteDesk, m_mainWindow.get());
    m_mainWindow->addPanelElement(Panel::Accessories, m_composer, NoteComposer::placeInMainWindow);
    // A composer made late missed the calls in openNotes() and activated(), so it takes its text
    // and look here.
    m_composer->restoreFromHandOver();
}

void Program::clearAlarm()
{
    m_timeServices->clearAlarm();
}

void Program::startTimers()
{
    m_timeServices->start();
    // The calendar synchronisation has no hook of its own and starts together with the timers.
    m_calendarSync->start();
    m_utilities->startResourceTimer();
}

void Program::saveState()
{
    // The launcher's slots have one source at a time: the panel once it is made, otherwise the
    // copy that windowShown() read, which is written back as it was.
    m_timeServices->saveState();
    m_utilities->saveState();
    // Ended before her first frame: the slots were never read, and their keys stay as they are.
    if (m_launcher)
        m_launcher->saveLauncherSlots();
    else if (m_launcherSlots)
        writeLauncherSlots(m_settings, *m_launcherSlots);
}

void Program::closeOtherWindows()
{
    // Windows made on demand may not exist yet, hence the checks. They are closed here, not
    // deleted; those held by unique_ptr go with this object.
    m_timeServices->closeWindows();
    if (m_composer)
        m_composer->closeFileChooser();
    m_noteDesk->closeAll();
    m_schedule->closeWindows();
    if (m_syncWindow)
        m_syncWindow->close();
    if (m_calculator)
        m_calculator->close();
    if (m_tarot)
        m_tarot->close();
    if (m_guide)
        m_guide->closeWithManual();
}

void Program::closeForSessionEnd()
{
    // A shorter list than closeOtherWindows(): the windows of the time services, the composer's
    // file chooser, the sync window and the tarot are not closed from here.
    m_noteDesk->closeAll();
    m_schedule->closeWindows();
    if (m_calculator)
        m_calculator->close();
    if (m_guide)
        m_guide->closeWithManual();
}

void Program::openNotes()
{
    // Skipped if she has not yet widened over the composer; composerOpening() then fills it from
    // the hand-over.
    if (m_composer)
        m_composer->initialise();
    m_noteDesk->openStartupNotes();
}

void Program::activated()
{
    m_utilities->activated();
    if (m_composer)
        m_composer->restoreFromHandOver();
}

void Program::openCalendar()
{
    m_schedule->openCalendar();
}

void Program::openTodayNotice()
{
    m_schedule->openTodayNotice();
}

void Program::showTodayNoticeAtStart()
{
    m_schedule->showTodayNotice();
}

void Program::showServiceSettingsDialog()
{
    m_timeServices->showServiceSettingsDialog();
}

void Program::openCalculator()
{
    if (!m_calculator)
        m_calculator = std::make_unique<CalculatorWindow>(m_context);
    // The main window's position is passed at each opening, so the calculator can follow her after
    // she has been moved.
    m_calculator->open(m_mainWindow->pos());
}

void Program::openTarot()
{
    if (!m_tarot)
        m_tarot = std::make_unique<TarotWindow>(m_context);
    m_tarot->open();
}

void Program::showGuide()
{
    if (!m_guide)
        m_guide = std::make_unique<GuideWindow>(m_context);
    // The panel index is read at each call, so the same guide window serves whichever panel is
    // showing.
    m_guide->showFor(m_mainWindow->panelIndex());
}

void Program::closeGuide()
{
    if (m_guide)
        m_guide->close();
}

void Program::prepareArchiver()
{
    m_utilities->prepareArchiver();
}

void Program::setResourceWarningLevel(int percent)
{
    m_utilities->setResourceWarningLevel(percent);
}

void Program::fillStorageList()
{
    m_utilities->fillStorageList();
}

// The check for an empty list is needed because all_of is true for no elements. One other file
// among the paths sends the whole drop to the utilities: "a.ics" with "b.zip" imports nothing.
void Program::filesDropped(const QStringList &paths)
{
    // Calendar files dropped on her are imported, not kept or extracted.
    if (!paths.isEmpty() && std::all_of(paths.begin(), paths.end(), IcsFiles::isIcsFile)) {
        // An earlier drop may still be waiting for its action; the import takes its place.
        m_utilities->cancelDrop();
        for (const QString &path : paths)
            m_calendarSync->importFile(path);
        return;
    }
    m_utilities->filesDropped(paths);
}

bool Program::dropWelcome()
{
    return m_utilities->dropWelcome();
}

void Program::dropAbandoned()
{
    // The same call that the panel button's click makes, so both ways of leaving a waiting drop
    // end alike.
    m_utilities->cancelDrop();
}
