#pragma once

#include <QObject>

class QWidget;

// Keeps a framed window wholly on the screens with its frame. A window placed before its first show knows only its
// inner size; once the window manager has told the frame (the window moves into it), the window is moved again the
// shortest way if the frame sticks out. Each show is fitted once, so the user may still drag it partly away.
class FrameFit : public QObject {
    Q_OBJECT
public:
    // The fit lives as long as the window.
    static void keepOnScreen(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FrameFit(QWidget &window);
    void fitOnceFramed();

    QWidget &m_window;
    bool m_pending = false;
};
