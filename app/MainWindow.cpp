/*
 * Runs her window: it turns clicks, drags and keys into voices, poses, panel changes and calls to
 * the hooks, which do the work outside the window. Panel controls are registered with a panel and
 * a place, and are moved and shown or hidden as m_panelIndex steps through the panels. start()
 * must follow construction: it loads the settings, places the window, greets and only then starts
 * the idle animation and the timers. Poses arrive as a signal from the character and go to both
 * the picture and the menu. Closing the window saves the state in one batch, and once only.
 */
#include "MainWindow.h"

#include "IconDescriptions.h"
#include "MainWindowHooks.h"
#include "PullDownMenu.h"
#include "core/AppContext.h"
#include "core/CellSheet.h"
#include "core/Character.h"
#include "core/CharacterAnimation.h"
#include "core/CharacterPicture.h"
#include "core/PanelIcons.h"
#include "core/Voice.h"
#include "core/Waiter.h"
#include "core/settings/ServiceSettings.h"
#include "core/settings/SettingsFile.h"
#include "platform/forms/FixedColours.h"
#include "platform/forms/FrameFit.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WindowPlacement.h"
#include "platform/ports/BitmapFile.h"
#include "platform/ports/Clock.h"
#include "platform/ports/Platform.h"
#include "resources/CellNames.h"
#include "resources/ResourceNames.h"
#include "resources/VoiceNames.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <chrono>

namespace {

constexpr PositionSetting formLeftSetting { u"Sample_FormPos", u"FormLeft", MainWindow::defaultLeft };
constexpr PositionSetting formTopSetting { u"Sample_FormPos", u"FormTop", MainWindow::defaultTop };

// Where hidden elements wait, in twips: out of the client area.
constexpr int menuHiddenTop = -2000;
constexpr int previewHiddenTop = 2000;
constexpr int previewShownTop = 240;
constexpr int screenSaverHiddenTop = -500;
constexpr int panelHiddenTop = 2000;
constexpr QPoint screenSaverShownAt { 77, 0 };
// The screen-saver button appears when the pointer leaves the top edge at or right of this x.
constexpr int screenSaverFromTwips = 1000;
constexpr int minimizedCaptionInterval = 3000;
constexpr std::chrono::milliseconds firstFrameWait { 200 };

constexpr QPoint panelButtonAt { 87, -5 };

// A menu item opens its panel by setting the state just before it and running the panel switch.
PanelState stateBeforeOpening(MenuItem item)
{
    // For Cd the answer is Launcher: panelSwitch then hides the launcher panel, which does no harm
    // if it is already hidden, and shows the CD panel.
    switch (item) {
    case MenuItem::Launcher:
        return PanelState::Accessories;
    case MenuItem::Cd:
        return PanelState::Launcher;
    case MenuItem::Storage:
        return PanelState::Cd;
    case MenuItem::Management:
        return PanelState::Storage;
    case MenuItem::Cancel:
    case MenuItem::Accessories:
        break;
    }
    // Accessories opens from Closed. Cancel shares the branch only to complete the switch, since
    // menuPicked returns before asking for it.
    return PanelState::Closed;
}

struct IconPlace {
    MainIcon icon;
    const PanelIcons::Place &place;
    Panel panel;
};

// The icons of the panels. The drop action row (burn, keep, peek, extract) is shown by the drop handler, not by a
// panel.
const IconPlace iconPlaces[] = {
    { MainIcon::Tarot, PanelIcons::tarot, Panel::Accessories },
    { MainIcon::Pocket1, PanelIcons::pockets[0], Panel::Accessories },
    { MainIcon::Pocket2, PanelIcons::pockets[1], Panel::Accessories },
    { MainIcon::Pocket3, PanelIcons::pockets[2], Panel::Accessories },
    { MainIcon::Composer, PanelIcons::composer, Panel::Accessories },
    { MainIcon::Calculator, PanelIcons::calculator, Panel::Accessories },
    { MainIcon::Calendar, PanelIcons::calendar, Panel::Accessories },
    { MainIcon::Burn, PanelIcons::burn, Panel::Storage },
    { MainIcon::Exit, PanelIcons::exit, Panel::Management },
    { MainIcon::Restart, PanelIcons::restart, Panel::Management },
};

// The position in this array is the pocket number that ClipboardPockets takes. If count grew
// without a new entry here, the gap would be zero, which is MainIcon::PanelButton.
constexpr MainIcon pocketIcons[ClipboardPockets::count] = { MainIcon::Pocket1, MainIcon::Pocket2, MainIcon::Pocket3 };

// Keeps x and changes only y, so an element waits straight below its shown place, out of view.
QPoint hiddenPlace(QPoint shownAt)
{
    return { shownAt.x(), Twips::toPixels(panelHiddenTop) };
}

} // namespace

MainWindow::MainWindow(AppContext &context, MainWindowHooks &hooks)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_hooks(hooks)
    , m_cells(std::make_unique<CellSheet>(context.programDirectory + ResourceNames::characterSheet.name(),
                                          devicePixelRatioF()))
{
    setFixedSize(clientSize);
    FrameFit::keepOnScreen(*this);
    m_picture = new CharacterPicture(this);
    m_picture->setGeometry(QRect(QPoint(0, 0), CellSheet::shownSize));
    m_picture->setToolTip(QString::fromUtf16(characterPictureToolTip));
    m_menu = new PullDownMenu(this);
    m_menu->setGeometry(0, Twips::toPixels(menuHiddenTop), clientSize.width(), clientSize.height());
    m_menu->hide();
    m_preview = new QLabel(this);
    setFixedColours(*m_preview, Qt::black, QColor(0xff, 0xff, 0xe0));
    m_preview->setWordWrap(true);
    m_preview->setGeometry(0, Twips::toPixels(previewHiddenTop), clientSize.width(), 60);
    m_preview->hide();
    // Comes after the menu and the preview, so the icons are stacked above both; that is why each
    // of the two is raised when it is shown.
    buildIcons();

    connect(&context.character, &Character::cellShown, this, &MainWindow::showCellEverywhere);
    connect(&context.animation, &CharacterAnimation::idleTicked, this, &MainWindow::refreshCaption);
    connect(m_picture, &CharacterPicture::buttonDown, this, &MainWindow::characterButtonDown);
    connect(m_picture, &CharacterPicture::moved, this, &MainWindow::characterMoved);
    connect(m_picture, &CharacterPicture::buttonUp, this, &MainWindow::characterButtonUp);
    connect(m_picture, &CharacterPicture::doubleClicked, this, &MainWindow::characterDoubleClicked);
    connect(m_menu, &PullDownMenu::picked, this, &MainWindow::menuPicked);
    m_minimizedCaptionTimer.setInterval(minimizedCaptionInterval);
    connect(&m_minimizedCaptionTimer, &QTimer::timeout, this, &MainWindow::refreshMinimizedCaption);
    // Cells shown before the connection was made are missed, so the current one is set directly.
    // This needs m_picture and m_menu, which exist by now.
    showCellEverywhere(context.character.currentCell());
}

MainWindow::~MainWindow() = default;

// Creates a button for each MainIcon, then names and connects them. The order matters: the
// description loop calls icon() for every entry of iconDescriptions without a null check, so an
// icon described there must have been built above it. Burn, Exit, Restart and the action row get
// no click handler here; they are reached from outside through icon().
void MainWindow::buildIcons()
{
    const auto picture = [this](const ResourceNames::Picture &p) {
        return loadBitmap(m_context.programDirectory + p.name(), devicePixelRatioF());
    };
    auto *panelButton = new PictureButton(picture(ResourceNames::panelButton), this);
    panelButton->move(panelButtonAt);
    m_icons[static_cast<size_t>(MainIcon::PanelButton)] = panelButton;
    connect(panelButton, &PictureButton::clicked, this, &MainWindow::panelButtonClicked);
    connect(panelButton, &PictureButton::rightClicked, this, &MainWindow::panelButtonRightClicked);

    for (const IconPlace &icon : iconPlaces) {
        auto *button = new PictureButton(picture(*icon.place.picture), this);
        m_icons[static_cast<size_t>(icon.icon)] = button;
        addPanelElement(icon.panel, button, icon.place.shownAt);
    }
    const MainIcon actionIcons[] = { MainIcon::Keep, MainIcon::Peek, MainIcon::Extract };
    for (size_t i = 0; i < std::size(actionIcons); ++i) {
        // Place 0 of the row is skipped, as burn is built above from its own place: keep takes
        // place 1, peek 2 and extract 3.
        const PanelIcons::Place &place = PanelIcons::actionRow[i + 1];
        auto *button = new PictureButton(picture(*place.picture), this);
        button->move(hiddenPlace(place.shownAt));
        button->hide();
        m_icons[static_cast<size_t>(actionIcons[i])] = button;
    }

    for (const IconDescription &description : iconDescriptions) {
        icon(description.icon)->setAccessibleName(description.accessibleName());
        icon(description.icon)->setToolTip(description.toolTipText());
    }

    connect(icon(MainIcon::Tarot), &PictureButton::clicked, this, &MainWindow::tarotClicked);
    connect(icon(MainIcon::Composer), &PictureButton::clicked, this, &MainWindow::composerClicked);
    connect(icon(MainIcon::Calculator), &PictureButton::clicked, this, &MainWindow::calculatorClicked);
    connect(icon(MainIcon::Calendar), &PictureButton::clicked, this, [this] { m_hooks.openCalendar(); });
    connect(icon(MainIcon::Calendar), &PictureButton::rightClicked, this, [this] { m_hooks.openTodayNotice(); });
    for (int pocket = 0; pocket < ClipboardPockets::count; ++pocket) {
        PictureButton *button = icon(pocketIcons[pocket]);
        connect(button, &PictureButton::clicked, this, [this, pocket] { pocketClicked(pocket); });
        connect(button, &PictureButton::rightPressed, this, [this, pocket] { showPocketPreview(pocket); });
        connect(button, &PictureButton::rightReleased, this, &MainWindow::hidePocketPreview);
    }
}

void MainWindow::start()
{
    // Comes first because the name, the starting place and the warning level below are all read
    // from the service settings.
    m_context.service.loadServiceSettings(m_context.settings);
    showName();
    m_savedLeft = m_context.settings.read(formLeftSetting);
    m_savedTop = m_context.settings.read(formTopSetting);
    m_hooks.loadState();
    m_context.animation.start();
    m_hooks.clearAlarm();
    m_picture->setDropAcceptor([this] { return m_hooks.dropWelcome(); });
    connect(m_picture, &CharacterPicture::filesDropped, this,
            [this](const QStringList &paths) { m_hooks.filesDropped(paths); });
    m_hooks.prepareArchiver();
    placeAtStart();
    closePanels(PanelVoice::Silent);
    m_hooks.setResourceWarningLevel(m_context.service.resourceThreshold10() ? 10 : 20);
    greet();
    // The session may have ended her during the greeting: the exit sequence has run, so nothing more opens.
    if (m_exitDone)
        return;
    m_hooks.openNotes();
    m_context.animation.startIdle();
    m_hooks.startTimers();
    m_hooks.showTodayNoticeAtStart();
}

void MainWindow::placeAtStart()
{
    if (m_context.service.startTopLeft()) {
        move(0, 0);
        return;
    }
    // A place saved on a screen that has since gone would put her out of reach, hence the nearest
    // visible one. The size used for the fit is at least the client area.
    const QPoint saved = Twips::toPixels(QPoint(m_savedLeft, m_savedTop));
    move(WindowPlacement::nearestVisible(saved, frameGeometry().size().expandedTo(clientSize)));
}

void MainWindow::greet()
{
    Character &character = m_context.character;
    character.showCell(Cell::neutralTilted);
    // The pose is set before the window is shown, so it is the one in the first frame. The
    // windowShown hook then runs before the signal, which announces that this part is done.
    showFirstFrame();
    m_hooks.windowShown();
    emit firstFrameShown();
    m_context.voice.playVoice(VoiceNames::ufut);
    character.showCell(Cell::wink);
    m_context.waiter.waitSeconds(1);
    m_context.voice.playVoice(VoiceNames::ohisasi);
    character.showCell(Cell::drowsy);
    m_context.waiter.waitSeconds(2);
    character.showCell(Cell::neutral);
}

// Shows the window and lets it paint before the rest of start-up runs, so that loading the sound, the launcher and
// the fonts of other windows comes after her first frame. A display that never exposes the window is waited for
// only briefly.
void MainWindow::showFirstFrame()
{
    show();
    QElapsedTimer waited;
    waited.start();
    // Each pass handles events for about 5 ms at most, so the loop ends at the first paint or soon
    // after 200 ms.
    while (!m_picture->painted() && waited.elapsed() < firstFrameWait.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void MainWindow::showCellEverywhere(int cell)
{
    // The menu covers her picture when it is down, so it gets the same cell as its background and
    // she seems to stay in place.
    const QPixmap picture = m_cells->cell(cell);
    m_picture->setCell(picture);
    m_menu->setBackground(picture);
}

void MainWindow::showName()
{
    // A minimized window's caption shows the time and the resources instead; a new name then
    // reaches the title when changeEvent sees the window restored. The accessible name is set in
    // either case.
    if (!isMinimized())
        setWindowTitle(m_context.service.characterName());
    m_picture->setAccessibleName(m_context.service.characterName());
}

void MainWindow::refreshCaption()
{
    if (!isMinimized())
        setWindowTitle(m_context.service.characterName());
}

void MainWindow::refreshMinimizedCaption()
{
    if (!isMinimized())
        return;
    SystemProbe &probe = *m_context.platform.probe;
    // left(5) cuts the seconds: 09:05:42 gives 09:05. With 80 and 75 per cent free the caption
    // reads 時間09:05分 S_80%:U_75%.
    const QString time = m_context.platform.clock->now().time().toString(u"hh:mm:ss").left(5);
    setWindowTitle(QStringLiteral("時間") + time + QStringLiteral("分 ") + QStringLiteral("S_")
                   + QString::number(probe.freeResources(Resource::System)) + QStringLiteral("%") + QStringLiteral(":")
                   + QStringLiteral("U_") + QString::number(probe.freeResources(Resource::User)) + QStringLiteral("%"));
}

void MainWindow::addPanelElement(Panel panel, QWidget *element, QPoint shownAt)
{
    element->setParent(this);
    element->move(panelShowing(panel) ? shownAt : hiddenPlace(shownAt));
    element->setVisible(panelShowing(panel));
    // The entry stays for the window's life, but its QPointer turns null when the widget is
    // deleted, which is why showPanel and hidePanel test it.
    m_elements.push_back({ panel, element, shownAt });
}

void MainWindow::showPanel(Panel panel)
{
    // Called before the loop, so that controls the hook adds are placed with the rest and
    // m_elements does not grow while it is being walked.
    if (panel == Panel::Launcher)
        m_hooks.launchButtonsNeeded();
    m_shownPanels[static_cast<size_t>(panel)] = true;
    for (const PanelElement &element : m_elements) {
        if (element.panel == panel && element.widget) {
            element.widget->move(element.shownAt);
            element.widget->show();
        }
    }
}

void MainWindow::hidePanel(Panel panel)
{
    m_shownPanels[static_cast<size_t>(panel)] = false;
    for (const PanelElement &element : m_elements) {
        // Out of sight is also hidden: a screen reader and the Tab key then pass it by.
        if (element.panel == panel && element.widget) {
            element.widget->move(hiddenPlace(element.shownAt));
            element.widget->hide();
        }
    }
}

void MainWindow::setScreenSaverButton(QWidget *button)
{
    m_screenSaverButton = button;
    button->setParent(this);
    button->move(screenSaverShownAt.x(), Twips::toPixels(screenSaverHiddenTop));
    button->hide();
}

bool MainWindow::menuShown() const
{
    // The position is what marks the menu as down, so hideMenu must move it away as well as hide
    // it.
    return m_menu->y() == 0;
}

// Leaves the panel that m_panelIndex names and opens the next: Closed, Accessories, Launcher, Cd,
// Storage, Management and back to Closed. A caller can jump by setting the index first, as
// menuPicked does. DropPending is outside the round and leads to closing everything.
void MainWindow::panelSwitch()
{
    Voice &voice = m_context.voice;
    const auto korede = VoiceNames::korede;
    switch (m_panelIndex) {
    case PanelState::Closed:
        voice.playVoiceAsync(korede);
        refreshPocketPictures();
        showPanel(Panel::Accessories);
        m_panelIndex = PanelState::Accessories;
        break;
    case PanelState::Accessories:
        hidePanel(Panel::Accessories);
        voice.playVoiceAsync(korede);
        showPanel(Panel::Launcher);
        m_panelIndex = PanelState::Launcher;
        break;
    case PanelState::Launcher:
        hidePanel(Panel::Launcher);
        voice.playVoiceAsync(korede);
        showPanel(Panel::Cd);
        m_panelIndex = PanelState::Cd;
        break;
    case PanelState::Cd:
        hidePanel(Panel::Cd);
        voice.playVoice(korede);
        showPanel(Panel::Storage);
        // The storage panel needs a wider window. With the file display position set, the window
        // also shifts: openStorage takes the present left edge and gives the one to move to, and
        // closeStorage is its counterpart on leaving.
        setWidthTwips(storageWidth);
        if (m_context.service.fileDisplayPosition())
            moveToTwips(m_shifts.openStorage(leftTwips()), topTwips());
        m_hooks.fillStorageList();
        m_panelIndex = PanelState::Storage;
        break;
    case PanelState::Storage:
        if (m_context.service.fileDisplayPosition())
            moveToTwips(m_shifts.closeStorage(leftTwips()), topTwips());
        restoreNarrowWidth();
        voice.playVoiceAsync(korede);
        for (Panel other : { Panel::Accessories, Panel::Launcher, Panel::Cd, Panel::Storage })
            hidePanel(other);
        m_resourceDisplayOn = true;
        // The labels show at the next idle tick.
        m_context.animation.wakeIdle();
        showPanel(Panel::Management);
        m_panelIndex = PanelState::Management;
        break;
    case PanelState::Management:
    case PanelState::DropPending:
        closePanels(PanelVoice::Spoken);
        break;
    }
}

void MainWindow::closePanels(PanelVoice voice)
{
    // Must come before m_panelIndex is reset below, because a waiting drop is recognised by that
    // index alone.
    abandonPendingDrop();
    if (voice == PanelVoice::Spoken)
        m_context.voice.playVoiceAsync(VoiceNames::ufut);
    restoreNarrowWidth();
    for (Panel panel : { Panel::Accessories, Panel::Launcher, Panel::Cd, Panel::Storage, Panel::Management })
        hidePanel(panel);
    m_resourceDisplayOn = false;
    m_panelIndex = PanelState::Closed;
}

void MainWindow::characterButtonDown()
{
    m_dragging = true;
}

void MainWindow::characterMoved(QPoint position)
{
    // The menu and the screen-saver button react only after a button went down on her, and with
    // the pointer in the top pixel row or above it. From there x decides: 1000 twips or more
    // brings out the screen-saver button, less pulls down the menu and closes the panels.
    if (!m_dragging || position.y() > 0)
        return;
    if (Twips::fromPixels(position.x()) >= screenSaverFromTwips) {
        m_hooks.launchButtonsNeeded();
        if (m_screenSaverButton) {
            m_screenSaverButton->move(screenSaverShownAt);
            m_screenSaverButton->show();
        }
        return;
    }
    m_menu->move(0, 0);
    m_menu->show();
    m_menu->raise();
    closePanels(PanelVoice::Silent);
}

void MainWindow::characterButtonUp(Qt::MouseButton button)
{
    // The button's exact place tells that it was brought out. It stays two more seconds, then goes
    // back out of view.
    if (m_dragging && m_screenSaverButton && m_screenSaverButton->pos() == screenSaverShownAt) {
        m_dragging = false;
        m_context.waiter.waitSeconds(2);
        // Tested again because the widget may have been deleted during the wait; the QPointer is
        // then null.
        if (m_screenSaverButton) {
            m_screenSaverButton->move(screenSaverShownAt.x(), Twips::toPixels(screenSaverHiddenTop));
            m_screenSaverButton->hide();
        }
    }
    if (button == Qt::LeftButton) {
        m_context.animation.reactToLeftClick();
        return;
    }
    openSettingsAsRightClick();
}

void MainWindow::openSettingsAsRightClick()
{
    m_context.voice.playVoiceAsync(VoiceNames::ufut);
    m_hooks.showServiceSettingsDialog();
}

void MainWindow::characterDoubleClicked()
{
    if (m_panelIndex != PanelState::Closed) {
        m_context.voice.playVoice(VoiceNames::wakari);
        closePanels(PanelVoice::Silent);
    }
    hideMenu();
    m_dragging = false;
}

void MainWindow::menuPicked(MenuItem item)
{
    if (item == MenuItem::Cancel) {
        characterDoubleClicked();
        return;
    }
    // Has to precede the assignment, which overwrites the sign of a waiting drop. Picking Storage,
    // for example, sets the index to Cd, and panelSwitch steps on from there.
    abandonPendingDrop();
    m_panelIndex = stateBeforeOpening(item);
    panelSwitch();
    hideMenu();
    m_dragging = false;
}

void MainWindow::hideMenu()
{
    m_menu->move(0, Twips::toPixels(menuHiddenTop));
    m_menu->hide();
}

void MainWindow::panelButtonClicked()
{
    m_hooks.closeGuide();
    hideMenu();
    m_dragging = false;
    // With the index set to Closed, the click gives up the waiting drop and opens Accessories;
    // left at DropPending, panelSwitch would only close the panels.
    if (m_panelIndex == PanelState::DropPending) {
        abandonPendingDrop();
        m_panelIndex = PanelState::Closed;
    }
    panelSwitch();
}

void MainWindow::abandonPendingDrop()
{
    if (m_panelIndex == PanelState::DropPending)
        m_hooks.dropAbandoned();
}

void MainWindow::panelButtonRightClicked()
{
    m_context.voice.playVoice(VoiceNames::hait);
    m_hooks.showGuide();
}

void MainWindow::tarotClicked()
{
    m_context.voice.playVoice(VoiceNames::hait);
    m_context.voice.playVoice(VoiceNames::wakari);
    m_hooks.openTarot();
}

void MainWindow::composerClicked()
{
    // The width itself records whether the composer is open: anything narrower than its full
    // width, the storage width included, opens it. Both sides use the same twip conversion, so a
    // second click finds the widths equal and closes it.
    if (width() < Twips::toPixels(composerWidth)) {
        m_hooks.composerOpening();
        applyComposerShift();
        setWidthTwips(composerWidth);
        m_context.voice.playVoice(VoiceNames::hait);
        m_context.voice.playVoice(VoiceNames::wakari);
        return;
    }
    restoreNarrowWidth();
    restoreComposerShift();
    m_context.voice.playVoice(VoiceNames::ok);
}

void MainWindow::calculatorClicked()
{
    m_context.voice.playVoice(VoiceNames::hait);
    m_context.voice.playVoice(VoiceNames::wakari);
    m_hooks.openCalculator();
}

void MainWindow::pocketClicked(int pocket)
{
    Character &character = m_context.character;
    const bool wasFull = m_pockets.full(pocket);
    if (wasFull) {
        character.showCell(Cell::pleased);
        m_context.waiter.waitSeconds(0.5);
        character.showCell(Cell::offering);
        m_context.voice.playVoice(VoiceNames::korede);
    } else {
        character.showCell(Cell::yes);
        m_context.voice.playVoice(VoiceNames::hait);
        m_context.waiter.waitSeconds(0.5);
        character.showCell(Cell::waiting);
    }
    // Comes after the poses and the wait, so an empty pocket takes the clipboard's text as it
    // stands now, not as it was at the click. If that text is empty the pocket stays empty, and
    // its picture is chosen from that result.
    m_pockets.click(pocket, *m_context.platform.clipboard);
    refreshPocketPictures();
}

void MainWindow::refreshPocketPictures()
{
    for (int pocket = 0; pocket < ClipboardPockets::count; ++pocket) {
        const auto &picture = m_pockets.full(pocket) ? ResourceNames::pocketFull : ResourceNames::pocketEmpty;
        icon(pocketIcons[pocket])
            ->setPicture(loadBitmap(m_context.programDirectory + picture.name(), devicePixelRatioF()));
    }
}

void MainWindow::showPocketPreview(int pocket)
{
    m_preview->setText(m_pockets.text(pocket));
    m_preview->move(0, Twips::toPixels(previewShownTop));
    m_preview->show();
    m_preview->raise();
}

void MainWindow::hidePocketPreview()
{
    m_preview->move(0, Twips::toPixels(previewHiddenTop));
    m_preview->hide();
    m_preview->clear();
}

int MainWindow::leftTwips() const
{
    return Twips::fromPixels(pos().x());
}

int MainWindow::topTwips() const
{
    return Twips::fromPixels(pos().y());
}

void MainWindow::moveToTwips(int left, int top)
{
    move(Twips::toPixels(QPoint(left, top)));
}

int MainWindow::widthTwips() const
{
    return Twips::fromPixels(width());
}

void MainWindow::setWidthTwips(int width)
{
    // The window's size is locked, so resize() alone would be held to the old width; setFixedSize
    // moves the lock along with the size. The height stays that of the client area.
    setFixedSize(Twips::toPixels(width), clientSize.height());
}

void MainWindow::restoreNarrowWidth()
{
    setFixedSize(clientSize);
}

void MainWindow::applyComposerShift()
{
    if (m_context.service.fileDisplayPosition())
        moveToTwips(m_shifts.openComposer(leftTwips()), topTwips());
}

void MainWindow::restoreComposerShift()
{
    if (m_context.service.fileDisplayPosition())
        moveToTwips(m_shifts.closeComposer(leftTwips()), topTwips());
}

void MainWindow::saveOwnState()
{
    // A minimized window's position is not stored: the place already in the settings stands, and
    // the hooks save their state all the same.
    if (!isMinimized()) {
        m_savedLeft = leftTwips();
        m_savedTop = topTwips();
        m_context.settings.write(formLeftSetting, m_savedLeft);
        m_context.settings.write(formTopSetting, m_savedTop);
    }
    m_hooks.saveState();
}

void MainWindow::closeAll()
{
    // The batch spans the hook as well, so what the closing windows write to these settings goes
    // out with the same commit().
    SettingsBatch batch(m_context.settings);
    saveOwnState();
    m_hooks.closeForSessionEnd();
    batch.commit();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_exitDone) {
        // Set before the hooks run, so that a second close event arriving while the other windows
        // close does not save again. start() also reads it after the greeting and stops there.
        m_exitDone = true;
        // Every window saves its state as it closes: the settings file is replaced once, at the end.
        SettingsBatch batch(m_context.settings);
        saveOwnState();
        m_hooks.closeOtherWindows();
        batch.commit();
    }
    event->accept();
    QApplication::quit();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // The modifiers must match exactly, so Ctrl+Shift+F10 is passed on to QWidget like other keys.
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
        openSettingsAsRightClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized()) {
            m_minimizedCaptionTimer.start();
            // The timer first fires after three seconds, so the caption is set once directly.
            refreshMinimizedCaption();
        } else {
            m_minimizedCaptionTimer.stop();
            refreshCaption();
        }
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The event comes on losing activation as well as on gaining it; isActiveWindow() lets
        // only the gain through.
        m_hooks.activated();
    }
    QWidget::changeEvent(event);
}
