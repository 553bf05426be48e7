/*
 * Puts the CD button bar and its open/close toggle into the given parent, which owns both widgets.
 * The toggle sends Open and Close by way of the control, so errors are shown and the buttons
 * follow the mode. On a stop click the panel first sends the disc back to its start.
 */
#include "CdPanel.h"

#include "CdControl.h"
#include "core/AppContext.h"
#include "platform/forms/ControlDescription.h"
#include "platform/ports/Platform.h"

#include <QPushButton>

namespace {
constexpr QSize toggleSize { 15, 20 };
}

CdPanel::CdPanel(AppContext &context, QWidget &parent)
    : m_device(*context.platform.cd)
    , m_control(new CdControl(*context.platform.cd, *context.platform.dialogs, &parent))
    , m_toggle(new QPushButton(QStringLiteral("♪"), &parent))
{
    m_toggle->resize(toggleSize);
    m_toggle->setFocusPolicy(Qt::NoFocus);
    m_toggle->setStyleSheet(QStringLiteral("padding: 0px;"));
    describeControl(m_toggle, QStringLiteral("CDを開く/閉じる"), QStringLiteral("♪/♯ CDを開く/閉じる"));
    connect(m_toggle, &QPushButton::clicked, this, &CdPanel::toggleClicked);
    connect(m_control, &CdControl::stopClicked, this, &CdPanel::returnToStart);
}

void CdPanel::activated()
{
    // The type goes first because setAutoEnable reads the device's mode at once.
    m_control->setDeviceType(QStringLiteral("CDAudio"));
    m_control->setAutoEnable(true);
}

void CdPanel::toggleClicked()
{
    if (m_opened) {
        m_control->command(CdCommand::Close);
        m_toggle->setText(QStringLiteral("♪"));
    } else {
        m_control->command(CdCommand::Open);
        m_toggle->setText(QStringLiteral("♯"));
    }
    m_opened = !m_opened;
}

void CdPanel::returnToStart()
{
    // Sets the target that the seek below goes to, so it must come first.
    m_device.setTo(m_device.start());
    m_control->command(CdCommand::Seek);
}
