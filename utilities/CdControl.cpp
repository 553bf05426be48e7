#include "CdControl.h"

#include "platform/forms/ControlDescription.h"
#include "platform/ports/Dialogs.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int modeWatchInterval = 500;
// Integer division: 106 / 6 = 17, so the buttons cover 102 pixels and the last 4 stay free.
constexpr int buttonWidth = CdControl::barSize.width() / 6;

// Must keep the order of the CdButton enumerators: the constructor stores buttons by position
// here, while button() looks them up by enumerator value.
constexpr std::array<CdButton, 6> buttonOrder { CdButton::Prev,  CdButton::Next, CdButton::Play,
                                                CdButton::Pause, CdButton::Stop, CdButton::Eject };

// What each button of the bar is called, in the order of buttonOrder.
constexpr std::array<QStringView, 6> buttonNames { u"前の曲", u"次の曲", u"再生", u"一時停止", u"停止", u"取り出し" };

CdCommand commandOf(CdButton button)
{
    switch (button) {
    case CdButton::Prev:
        return CdCommand::Prev;
    case CdButton::Next:
        return CdCommand::Next;
    case CdButton::Play:
        return CdCommand::Play;
    case CdButton::Pause:
        return CdCommand::Pause;
    case CdButton::Stop:
        return CdCommand::Stop;
    case CdButton::Eject:
        break;
    }
    return CdCommand::Eject;
}

// Which buttons a mode allows.
bool allowed(CdButton button, CdMode mode)
{
    // Playing allows Pause but not Play, and Paused the reverse, so the two buttons take turns.
    switch (mode) {
    case CdMode::NotOpen:
        return false;
    case CdMode::NoMedium:
        return button == CdButton::Play || button == CdButton::Eject;
    case CdMode::Stopped:
        return button != CdButton::Pause && button != CdButton::Stop;
    case CdMode::Playing:
        return button != CdButton::Play;
    case CdMode::Paused:
        return button != CdButton::Pause;
    }
    return false;
}

// A triangle pointing right for a positive width, left for a negative one.
QPainterPath triangle(QPointF tip, double width, double height)
{
    QPainterPath path;
    path.moveTo(tip);
    // A tip at x = 10 with width 4 puts the upright edge at 6, left of the tip; width -5 puts it
    // at 15, so the tip points left.
    path.lineTo(tip.x() - width, tip.y() - height / 2);
    path.lineTo(tip.x() - width, tip.y() + height / 2);
    path.closeSubpath();
    return path;
}

} // namespace

CdBarButton::CdBarButton(CdButton which, QWidget *parent)
    : QAbstractButton(parent)
    , m_which(which)
{
    // Tab reaches it, a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void CdBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(rect(), palette().button());
    painter.setPen(isDown() ? palette().color(QPalette::Dark) : palette().color(QPalette::Light));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(isDown() ? palette().color(QPalette::Light) : palette().color(QPalette::Dark));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());

    const QColor ink = isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::WindowText);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(frame.adjusted(2, 2, -2, -2));
        painter.setPen(Qt::NoPen);
    }
    const QPointF centre = QRectF(rect()).center() + (isDown() ? QPointF(1, 1) : QPointF());
    const double cy = centre.y();
    switch (m_which) {
    case CdButton::Prev:
        painter.drawRect(QRectF(centre.x() - 5, cy - 4, 1.5, 8));
        painter.drawPath(triangle({ centre.x() - 3.5, cy }, -5, 8));
        painter.drawPath(triangle({ centre.x() + 0.5, cy }, -4, 8));
        break;
    case CdButton::Next:
        painter.drawRect(QRectF(centre.x() + 3.5, cy - 4, 1.5, 8));
        painter.drawPath(triangle({ centre.x() + 3.5, cy }, 4, 8));
        painter.drawPath(triangle({ centre.x() - 0.5, cy }, 4, 8));
        break;
    case CdButton::Play:
        painter.drawPath(triangle({ centre.x() + 3.5, cy }, 7, 9));
        break;
    case CdButton::Pause:
        painter.drawRect(QRectF(centre.x() - 3.5, cy - 4, 2.5, 8));
        painter.drawRect(QRectF(centre.x() + 1, cy - 4, 2.5, 8));
        break;
    case CdButton::Stop:
        painter.drawRect(QRectF(centre.x() - 3.5, cy - 3.5, 7, 7));
        break;
    case CdButton::Eject: {
        QPainterPath up;
        up.moveTo(centre.x(), cy - 5);
        up.lineTo(centre.x() + 4.5, cy);
        up.lineTo(centre.x() - 4.5, cy);
        up.closeSubpath();
        painter.drawPath(up);
        painter.drawRect(QRectF(centre.x() - 4.5, cy + 2, 9, 2));
        break;
    }
    }
}

CdControl::CdControl(CdAudio &device, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_device(device)
    , m_dialogs(dialogs)
{
    resize(barSize);
    setAccessibleName(QStringLiteral("ＣＤﾌﾟﾚｲﾔｰ"));
    for (size_t i = 0; i < buttonOrder.size(); ++i) {
        const CdButton which = buttonOrder[i];
        auto *button = new CdBarButton(which, this);
        button->setGeometry(static_cast<int>(i) * buttonWidth, 0, buttonWidth, barSize.height());
        describeControl(button, buttonNames[i].toString());
        connect(button, &QAbstractButton::clicked, this, [this, which] { pressed(which); });
        m_buttons[i] = button;
    }
    // The timer is only set up here; refreshButtons starts it once the device reports an open
    // mode.
    m_modeWatch.setInterval(modeWatchInterval);
    m_modeWatch.callOnTimeout(this, &CdControl::refreshButtons);
}

void CdControl::setAutoEnable(bool on)
{
    m_autoEnable = on;
    // Applies the new rule at once instead of at the next tick; with the flag off, all six buttons
    // are enabled.
    refreshButtons();
}

void CdControl::command(CdCommand command)
{
    const QString error = m_device.execute(command);
    if (!error.isEmpty())
        m_dialogs.messageBox(window(), error, MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation,
                             QStringLiteral("CD"));
    // Runs after a failure too, because the buttons follow the device's actual mode and not the
    // command that was sent.
    refreshButtons();
}

void CdControl::pressed(CdButton which)
{
    // Directly connected slots run inside the emit, so CdPanel's seek to the start reaches the
    // device before the stop command below.
    if (which == CdButton::Stop)
        emit stopClicked();
    command(commandOf(which));
}

void CdControl::refreshButtons()
{
    const CdMode mode = m_device.mode();
    for (CdButton which : buttonOrder)
        button(which)->setEnabled(!m_autoEnable || allowed(which, mode));
    // With the device closed the watch ends; a later command or setAutoEnable call starts it again
    // if the device is open. A running timer is left alone, since start() would begin its interval
    // anew.
    if (mode == CdMode::NotOpen)
        m_modeWatch.stop();
    else if (!m_modeWatch.isActive())
        m_modeWatch.start();
}
