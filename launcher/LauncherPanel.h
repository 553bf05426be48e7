#pragma once

#include "LauncherSlots.h"
#include "platform/forms/CustomControl.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class ControlHost;
class QWidget;
struct AppContext;

// The launcher panel of the main window: the five program slots LaunchBtn1 … LaunchBtn5 and the screen-saver button
// LaunchBtn6, LaunchButton controls of the launch library, which the panel loads from the program directory.
class LauncherPanel : public QObject {
    Q_OBJECT
public:
    static constexpr int slotCount = 5;

    // Makes the six buttons on the main window, the slots out of view; with no launch library there are none.
    LauncherPanel(AppContext &context, QWidget *mainWindow);
    ~LauncherPanel() override;

    // Slot n = 1 … 5, or nullptr.
    CustomControl *slot(int n) const;
    CustomControl *screenSaverButton() const { return m_screenSaver; }
    // Where slot n shows in the main window, in pixels.
    static QPoint slotPlace(int n);

    // Fills the slots from the settings file.
    void loadLauncherSlots();
    // Writes the slots to the settings file, in the exit sequence; a slot without a button keeps what was read.
    void saveLauncherSlots();
    void showLauncherPanel();
    void hideLauncherPanel();

private:
    void slotClicked(int n);
    void slotDoubleClicked(int n);
    void askToErase(int n);

    AppContext &m_context;
    QWidget *m_mainWindow;
    std::unique_ptr<ControlHost> m_host;
    std::array<QPointer<CustomControl>, slotCount> m_slots;
    QPointer<CustomControl> m_screenSaver;
    LauncherSlots m_read;
};
