/*
 * Builds the guide as a fixed-size window holding one GuidePanel per main-window state, all
 * stacked at the same spot with at most one shown. showFor picks the panel for a state, copies its
 * title into the heading and centres the window. A click on a panel reaches the window through an
 * event filter and closes it. The manual is a separate window, made on first request and then kept
 * for reuse.
 */
#include "GuideWindow.h"

#include "GuidePanel.h"
#include "ManualWindow.h"

#include "core/AppContext.h"
#include "core/settings/ServiceSettings.h"
#include "platform/forms/ControlDescription.h"
#include "platform/forms/EscapeButton.h"
#include "platform/ports/Platform.h"
#include "platform/ports/SystemProbe.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The height is the heading strip plus one panel: 38 + 274 = 312; the width is that of a panel.
constexpr QSize clientSize { 281, 312 };
constexpr int panelTop = 38;
// The constructor fills m_panels by index from this list, so it must not outgrow that array's
// seven places. The first entry is also the fallback of showFor.
constexpr std::array modes { PanelState::Closed, PanelState::DropPending, PanelState::Accessories, PanelState::Launcher,
                             PanelState::Cd,     PanelState::Storage,     PanelState::Management };

} // namespace

GuideWindow::GuideWindow(AppContext &context)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_title(new QLabel(this))
    , m_explain(new QPushButton(QStringLiteral("説明"), this))
    , m_cancel(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this))
{
    setObjectName(QStringLiteral("Form9"));
    setFixedSize(clientSize);
    setWindowTitle(QStringLiteral("画面説明"));

    QFont titleFont = m_title->font();
    titleFont.setPixelSize(14);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setGeometry(6, 4, 160, 30);
    m_explain->setGeometry(170, 6, 52, 26);
    m_cancel->setGeometry(226, 6, 52, 26);
    connect(m_explain, &QPushButton::clicked, this, &GuideWindow::openManual);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    pressOnEscape(*this, *m_cancel);

    for (size_t i = 0; i < modes.size(); ++i) {
        m_panels[i] = new GuidePanel(modes[i], context.programDirectory, context.service.characterName(), this);
        m_panels[i]->move(0, panelTop);
        m_panels[i]->hide();
        m_panels[i]->installEventFilter(this);
        describeControl(m_panels[i], m_panels[i]->title(), m_panels[i]->title() + QStringLiteral(": ｸﾘｯｸで閉じます"));
    }
}

// Defined here, where ManualWindow is a complete type, because the unique_ptr member must be able
// to delete it.
GuideWindow::~GuideWindow() = default;

void GuideWindow::showFor(PanelState mainWindowMode)
{
    const GuidePanel *chosen = nullptr;
    for (GuidePanel *panel : m_panels) {
        panel->setVisible(panel->mode() == mainWindowMode);
        if (panel->mode() == mainWindowMode)
            chosen = panel;
    }
    // A state without a panel of its own gets the first one, Closed, so the window never opens
    // empty.
    if (!chosen) {
        m_panels.front()->show();
        chosen = m_panels.front();
    }
    m_title->setText(chosen->title());

    const QSize screen = m_context.platform.probe->screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    show();
    activateWindow();
}

// The manual has no parent window, so closing the guide alone would leave it open.
void GuideWindow::closeWithManual()
{
    if (m_manual)
        m_manual->close();
    close();
}

const GuidePanel *GuideWindow::shownPanel() const
{
    // isVisibleTo ignores whether the guide itself is on screen, so the chosen panel is found even
    // while the window is hidden.
    for (const GuidePanel *panel : m_panels) {
        if (panel->isVisibleTo(this))
            return panel;
    }
    return nullptr;
}

bool GuideWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the picture closes the guide.
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    // Closing waits for the release, with the press already consumed above; any mouse button
    // counts.
    if (event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GuideWindow::openManual()
{
    if (!m_manual)
        m_manual = std::make_unique<ManualWindow>(m_context);
    m_manual->open();
}
