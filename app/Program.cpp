#include "Program.h"

#include "MainWindow.h"
#include "ProgramDirectory.h"
#include "platform/ports/Platform.h"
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
{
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
}

void Program::showServiceSettingsDialog()
{
    m_timeServices->showServiceSettingsDialog();
}
