#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

// Restores `window` when minimized, shows it when hidden and brings it in front of the other windows. It never
// unmaps the window: one whose mapping is still under way would be lost to the window manager.
void bringToFront(QWidget &window);

// Asks again for a window that the window manager has not put on the screen two seconds after it was shown, and
// every two seconds after that until it is there: a manager that was still starting when she mapped it may have
// missed the request, and she would run unseen.
class WindowMapRetry final : public QObject {
public:
    explicit WindowMapRetry(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkMapped();

    QWidget &m_window;
    QTimer m_check;
};
