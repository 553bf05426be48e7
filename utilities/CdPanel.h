#pragma once

#include "platform/ports/CdAudio.h"

#include <QObject>
#include <QPoint>

class CdControl;
class QPushButton;
struct AppContext;

// The CD panel: the button bar of the CD audio device and the "♪"/"♯" button that opens and closes it. The stop
// button also takes the disc back to its start.
class CdPanel : public QObject {
    Q_OBJECT
public:
    static constexpr QPoint controlPlace { 0, 107 };
    static constexpr QPoint togglePlace { 106, 108 };

    CdPanel(AppContext &context, QWidget &parent);

    CdControl *control() const { return m_control; }
    QPushButton *toggle() const { return m_toggle; }

    // Each activation of the main window prepares the control.
    void activated();
    void toggleClicked();

private:
    void returnToStart();

    CdAudio &m_device;
    CdControl *m_control;
    QPushButton *m_toggle;
    // The toggle's own last command; the stop button's seek does not count, so one click always closes an open
    // device.
    bool m_opened = false;
};
