#pragma once

#include "platform/ports/CdAudio.h"

#include <QAbstractButton>
#include <QTimer>
#include <QWidget>

#include <array>

class Dialogs;

enum class CdButton { Prev, Next, Play, Pause, Stop, Eject };

// One button of the bar, drawn with the usual transport symbols.
class CdBarButton : public QAbstractButton {
    Q_OBJECT
public:
    CdBarButton(CdButton which, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CdButton m_which;
};

// The multimedia control's button bar for the CD audio device: each button sends its command to the device,
// whose errors the control shows itself. With auto-enable on, only the buttons that make sense in the device's
// current mode can be pressed.
class CdControl : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize barSize { 106, 22 };

    CdControl(CdAudio &device, Dialogs &dialogs, QWidget *parent);

    void setDeviceType(const QString &type) { m_device.setDeviceType(type); }
    void setAutoEnable(bool on);
    // Sends a command; a failure is shown in a message box.
    void command(CdCommand command);

    CdBarButton *button(CdButton which) const { return m_buttons[static_cast<size_t>(which)]; }
    // Follows the device's mode into the buttons; a timer calls it while the device is open.
    void refreshButtons();

signals:
    // Before the stop button's own command, so a reaction can act first.
    void stopClicked();

private:
    void pressed(CdButton which);

    CdAudio &m_device;
    Dialogs &m_dialogs;
    std::array<CdBarButton *, 6> m_buttons {};
    bool m_autoEnable = false;
    QTimer m_modeWatch;
};
