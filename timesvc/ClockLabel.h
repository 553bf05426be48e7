#pragma once

#include "platform/forms/ReleaseLabel.h"

// The digital clock on the main window: the time or the date. It reports the mouse buttons released on it; from the
// keyboard, Space or Return is the left button and the context-menu key or Shift+F10 the right one.
class ClockLabel : public ReleaseLabel {
    Q_OBJECT
public:
    explicit ClockLabel(QWidget *parent);

    // The idle animation draws the clock in blue.
    void drawInBlue();

signals:
    void leftReleased();
    void otherReleased();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
