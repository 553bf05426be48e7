#pragma once

#include <QLabel>

// The digital clock on the main window: the time or the date. It reports the mouse buttons released on it.
class ClockLabel : public QLabel {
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
