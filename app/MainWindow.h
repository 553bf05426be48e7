#pragma once

#include "ClipboardPockets.h"
#include "WindowShifts.h"

#include "core/PanelState.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <vector>

class CellSheet;
class CharacterPicture;
class PictureButton;
class MainWindowHooks;
class PullDownMenu;
enum class MenuItem;
struct AppContext;

// The panels that slide into view below her, in the order the panel button cycles them.
enum class Panel { Accessories, Launcher, Cd, Storage, Management };

// The icons the main window draws itself; the subsystems behind them connect to their signals.
enum class MainIcon {
    PanelButton,
    Tarot,
    Pocket1,
    Pocket2,
    Pocket3,
    Composer,
    Calculator,
    Calendar,
    Burn,
    Keep,
    Peek,
    Extract,
    Exit,
    Restart
};

enum class PanelVoice { Silent, Spoken };

// The hub: her picture, the menu, the panels and every command they lead to; start-up and the exit sequence.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize clientSize { 121, 129 };
    static constexpr int defaultLeft = 1575;
    static constexpr int defaultTop = 1005;
    static constexpr int storageWidth = 3345;
    static constexpr int composerWidth = 6770;

    MainWindow(AppContext &context, MainWindowHooks &hooks);
    ~MainWindow() override;

    // Start-up from loading the settings to today's notice.
    void start();
    // Her name as the service settings record holds it, in the caption and for assistive technology.
    void showName();

    PanelState panelIndex() const { return m_panelIndex; }
    void setPanelIndex(PanelState state) { m_panelIndex = state; }
    // Opens the panel that panelIndex names and moves panelIndex on.
    void panelSwitch();
    // The close step of the panel switch: narrow window, every panel hidden.
    void closePanels(PanelVoice voice);

    // Places a subsystem's control on a panel; it is moved out of view while the panel is closed.
    void addPanelElement(Panel panel, QWidget *element, QPoint shownAt);
    bool panelShowing(Panel panel) const { return m_shownPanels[static_cast<size_t>(panel)]; }
    void showPanel(Panel panel);
    void hidePanel(Panel panel);
    void setScreenSaverButton(QWidget *button);
    // What a right click on her does: her voice, then the settings dialog.
    void openSettingsAsRightClick();
    PictureButton *icon(MainIcon which) const { return m_icons[static_cast<size_t>(which)]; }
    CharacterPicture *characterPicture() const { return m_picture; }

    bool resourceDisplayOn() const { return m_resourceDisplayOn; }
    bool menuShown() const;
    bool dragging() const { return m_dragging; }
    // The exit sequence has run (the window was closed).
    bool exited() const { return m_exitDone; }

    // Geometry in twips, as the settings file keeps it.
    int leftTwips() const;
    int topTwips() const;
    void moveToTwips(int left, int top);
    int widthTwips() const;
    void setWidthTwips(int width);
    void restoreNarrowWidth();
    void applyComposerShift();
    void restoreComposerShift();

    // Steps 1 and 2 of the exit sequence: remember the place and save every section the main window keeps.
    void saveOwnState();
    // Before the computer is shut down or restarted: save, then close the notes and tool windows.
    void closeAll();

signals:
    // Her first frame is on the screen and the subsystems' part of it is done; what waited for it can be made now.
    void firstFrameShown();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The context-menu key and Shift+F10 do what a right click on her does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildIcons();
    void placeAtStart();
    void greet();
    void showFirstFrame();
    void showCellEverywhere(int cell);
    void refreshCaption();
    void refreshMinimizedCaption();

    void characterButtonDown();
    void characterMoved(QPoint position);
    void characterButtonUp(Qt::MouseButton button);
    void characterDoubleClicked();
    void hideMenu();
    void menuPicked(MenuItem item);
    void panelButtonClicked();
    void abandonPendingDrop();
    void panelButtonRightClicked();
    void tarotClicked();
    void composerClicked();
    void calculatorClicked();
    void pocketClicked(int pocket);
    void showPocketPreview(int pocket);
    void hidePocketPreview();
    void refreshPocketPictures();

    AppContext &m_context;
    MainWindowHooks &m_hooks;
    std::unique_ptr<CellSheet> m_cells;
    CharacterPicture *m_picture = nullptr;
    PullDownMenu *m_menu = nullptr;
    QLabel *m_preview = nullptr;
    QPointer<QWidget> m_screenSaverButton;
    std::array<PictureButton *, 14> m_icons {};
    struct PanelElement {
        Panel panel;
        QPointer<QWidget> widget;
        QPoint shownAt;
    };
    std::vector<PanelElement> m_elements;
    std::array<bool, 5> m_shownPanels {};
    ClipboardPockets m_pockets;
    WindowShifts m_shifts;
    QTimer m_minimizedCaptionTimer;

    PanelState m_panelIndex = PanelState::Closed;
    bool m_dragging = false;
    bool m_resourceDisplayOn = false;
    int m_savedLeft = defaultLeft;
    int m_savedTop = defaultTop;
    bool m_exitDone = false;
};
