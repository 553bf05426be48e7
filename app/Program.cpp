#include "Program.h"

#include "MainWindow.h"
#include "ProgramDirectory.h"
#include "platform/ports/Platform.h"
#include "calc/CalculatorWindow.h"
#include "help/GuideWindow.h"
#include "notes/NoteComposer.h"
#include "notes/NoteDesk.h"
#include "schedule/ScheduleCalendar.h"
#include "tarot/TarotWindow.h"
#include "timesvc/TimeServices.h"

Program::Program(Platform &platform, const QString &programDirectory)
    : m_settings(settingsPathIn(programDirectory))
    , m_service(programDirectory)
    , m_voice(*platform.sound, m_service, programDirectory)
    , m_waiter(*platform.clock)
    , m_animation(m_character, m_voice, m_waiter, m_service, { *platform.clock, *platform.random, *platform.probe })
    , m_context { platform, programDirectory, m_settings, m_service, m_voice, m_waiter, m_character, m_animation }
    , m_mainWindow(std::make_unique<MainWindow>(m_context, *this))
    , m_timeServices(std::make_unique<TimeServices>(m_context, *m_mainWindow))
    , m_noteDesk(std::make_unique<NoteDesk>(m_context, m_noteHandOver, *m_mainWindow))
    , m_composer(new NoteComposer(m_context, m_noteHandOver, *m_noteDesk, m_mainWindow.get()))
    , m_schedule(std::make_unique<ScheduleCalendar>(m_context))
{
    m_mainWindow->addPanelElement(Panel::Accessories, m_composer, NoteComposer::placeInMainWindow);
    QObject::connect(m_timeServices.get(), &TimeServices::notesOnTopChanged, m_noteDesk.get(),
                     [this] { m_noteDesk->applyNotesOnTop(); });
}

Program::~Program() = default;

void Program::start()
{
    m_mainWindow->start();
}

void Program::loadState()
{
    m_timeServices->loadState();
}

void Program::clearAlarm()
{
    m_timeServices->clearAlarm();
}

void Program::startTimers()
{
    m_timeServices->start();
}

void Program::saveState()
{
    m_timeServices->saveState();
}

void Program::closeOtherWindows()
{
    m_timeServices->closeWindows();
    m_composer->closeFileChooser();
    m_noteDesk->closeAll();
    m_schedule->closeWindows();
    if (m_calculator)
        m_calculator->close();
    if (m_tarot)
        m_tarot->close();
    if (m_guide)
        m_guide->closeWithManual();
}

void Program::closeForSessionEnd()
{
    m_noteDesk->closeAll();
    m_schedule->closeWindows();
    if (m_calculator)
        m_calculator->close();
    if (m_guide)
        m_guide->closeWithManual();
}

void Program::openNotes()
{
    m_composer->initialise();
    m_noteDesk->openStartupNotes();
}

void Program::activated()
{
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
    m_guide->showFor(m_mainWindow->panelIndex());
}

void Program::closeGuide()
{
    if (m_guide)
        m_guide->close();
}
