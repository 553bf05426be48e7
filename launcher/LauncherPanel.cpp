/*
 * Puts the numbered launcher buttons and a separate screen saver button on the main window, as
 * controls from a library loaded into this panel's own host. Slots count from 1 while the arrays
 * count from 0; slot() translates and gives null where there is no button, so the loops skip gaps.
 * Paths and captions go from the settings into the buttons and are collected from them again on
 * saving. A click on a filled slot plays two voices, and a double click leads to a question that
 * can empty it.
 */
#include "LauncherPanel.h"

#include "core/AppContext.h"
#include "core/SoundSequence.h"
#include "core/Voice.h"
#include "platform/forms/ControlHost.h"
#include "platform/forms/CustomControl.h"
#include "platform/forms/Twips.h"
#include "platform/ports/Dialogs.h"
#include "platform/ports/FileLookup.h"
#include "platform/ports/Platform.h"
#include "resources/VoiceNames.h"

#include <QWidget>

namespace {

constexpr int slotsTop = 104;
constexpr int slotSpacing = 24;
// In twips, unlike the two pixel values above, and converted when the buttons are moved.
constexpr int hiddenTopTwips = 4000;

const QString libraryName = QStringLiteral("liblaunch.so");
const QString screenSaverStarter = QStringLiteral("tavisu-screensaver");
const QString buttonClass = QStringLiteral("LaunchButton");

// Style 2 draws the icon alone, so the caption appears just in the tool tip. TabIndex follows the
// slot number: slot 1 gets 18, slot 2 gets 19.
FormData slotForm(int n)
{
    return {
        { QStringLiteral("Width"), 375 },         { QStringLiteral("Height"), 375 },
        { QStringLiteral("Style"), 2 },           { QStringLiteral("IconStretch"), true },
        { QStringLiteral("ToolTip"), true },      { QStringLiteral("Emboss"), false },
        { QStringLiteral("ScreenSaver"), false }, { QStringLiteral("FocusFlush"), false },
        { QStringLiteral("Path"), QString() },    { QStringLiteral("Wav"), QString() },
        { QStringLiteral("TabIndex"), 17 + n },
    };
}

// FocusFlush makes this button's face flash while it has the focus, which the slots do not do.
FormData screenSaverForm()
{
    return {
        { QStringLiteral("Width"), 645 },
        { QStringLiteral("Height"), 495 },
        { QStringLiteral("ScreenSaver"), true },
        { QStringLiteral("FocusFlush"), true },
        { QStringLiteral("Style"), 0 },
        { QStringLiteral("ToolTip"), false },
        { QStringLiteral("IconStretch"), false },
        { QStringLiteral("Caption"), QStringLiteral("LaunchBtn6") },
        { QStringLiteral("BackColor"), 0xC0C0C0 },
    };
}

} // namespace

LauncherPanel::LauncherPanel(AppContext &context, QWidget *mainWindow)
    : m_context(context)
    , m_mainWindow(mainWindow)
    , m_host(std::make_unique<ControlHost>(context.platform, HostMode::Run,
                                           findProgramFile(context.programDirectory + screenSaverStarter)))
{
    // Without the library no button is created, and the panel stays empty.
    if (!m_host->loadLibrary(findProgramFile(context.programDirectory + libraryName)))
        return;
    for (int n = 1; n <= slotCount; ++n) {
        CustomControl *control = m_host->createControl(buttonClass, mainWindow,
                                                       QStringLiteral("LaunchBtn") + QString::number(n), slotForm(n));
        // A button that could not be created leaves its place null, so the others keep their
        // numbers.
        m_slots[static_cast<size_t>(n - 1)] = control;
        if (!control)
            continue;
        // The library shows the program's name in its own tip window, so the button takes no Qt tool tip.
        if (QWidget *button = control->widget())
            button->setAccessibleName(QStringLiteral("ﾗﾝﾁｬｰ ") + QString::number(n));
        // The number is captured by value, because n changes with every turn of the loop.
        connect(control, &CustomControl::clicked, this, [this, n] { slotClicked(n); });
        connect(control, &CustomControl::doubleClicked, this, [this, n] { slotDoubleClicked(n); });
    }
    // Kept outside the numbered slots, so loading, saving, showing and hiding pass it by.
    m_screenSaver = m_host->createControl(buttonClass, mainWindow, QStringLiteral("LaunchBtn6"), screenSaverForm());
    if (QWidget *button = m_screenSaver ? m_screenSaver->widget() : nullptr)
        button->setAccessibleName(QStringLiteral("ｽｸﾘｰﾝｾｰﾊﾞｰ"));
    // The slots start hidden until showLauncherPanel moves them into place.
    hideLauncherPanel();
}

LauncherPanel::~LauncherPanel() = default;

CustomControl *LauncherPanel::slot(int n) const
{
    return n >= 1 && n <= slotCount ? m_slots[static_cast<size_t>(n - 1)].data() : nullptr;
}

// Slot 1 is at x 0 and slot 3 at x 48, all at the same height.
QPoint LauncherPanel::slotPlace(int n)
{
    return { (n - 1) * slotSpacing, slotsTop };
}

void LauncherPanel::loadLauncherSlots()
{
    // What was read is kept, as saveLauncherSlots falls back on it.
    m_read = readLauncherSlots(m_context.settings);
    for (int n = 1; n <= slotCount; ++n) {
        if (CustomControl *control = slot(n))
            control->setPropertyValue(u"Path", m_read[static_cast<size_t>(n - 1)].path);
    }
    for (int n = 1; n <= slotCount; ++n) {
        if (CustomControl *control = slot(n))
            control->setPropertyValue(u"Caption", m_read[static_cast<size_t>(n - 1)].caption);
    }
}

void LauncherPanel::saveLauncherSlots()
{
    // Starts from the entries last read, so a slot without a button writes its old entry back
    // instead of losing it.
    LauncherSlots held = m_read;
    for (int n = 1; n <= slotCount; ++n) {
        if (CustomControl *control = slot(n))
            held[static_cast<size_t>(n - 1)]
                = { control->propertyValue(u"Path").toString(), control->propertyValue(u"Caption").toString() };
    }
    writeLauncherSlots(m_context.settings, held);
}

void LauncherPanel::showLauncherPanel()
{
    for (int n = 1; n <= slotCount; ++n) {
        if (CustomControl *control = slot(n))
            control->widget()->move(slotPlace(n));
    }
}

// Hiding changes only the vertical position: the buttons keep their column, path and caption and
// are not made invisible.
void LauncherPanel::hideLauncherPanel()
{
    for (int n = 1; n <= slotCount; ++n) {
        if (CustomControl *control = slot(n))
            control->widget()->move(slotPlace(n).x(), Twips::toPixels(hiddenTopTwips));
    }
}

// slot(n) needs no null check here, as the signal comes from that slot's own control.
void LauncherPanel::slotClicked(int n)
{
    // The button starts the program when this returns, after both voices.
    if (slot(n)->propertyValue(u"Path").toString().isEmpty())
        return;
    m_context.voice.playVoice(VoiceNames::hait);
    m_context.voice.playVoice(VoiceNames::wakari);
}

void LauncherPanel::slotDoubleClicked(int n)
{
    // A second press reaching her while she acknowledges the first asks only after the program has started.
    m_context.sequence.afterSequence(this, [this, n] { askToErase(n); });
}

// The path is looked at when the question is due, not at the double click, so a slot emptied in
// between asks nothing.
void LauncherPanel::askToErase(int n)
{
    CustomControl *control = slot(n);
    if (control->propertyValue(u"Path").toString().isEmpty())
        return;
    const DialogResult answer = m_context.platform.dialogs->messageBox(
        m_mainWindow, QStringLiteral("ランチャー登録を消去しますか？") + u'\n',
        MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion, QStringLiteral("プログラム消去確認"));
    // Any answer but Yes leaves the slot as it was.
    if (answer != DialogResult::Yes)
        return;
    // The empty path is what marks a slot as free: both handlers test it and ignore the caption.
    // The settings keep the old entry until saveLauncherSlots runs.
    control->setPropertyValue(u"Caption", freeSlotCaption.toString());
    control->setPropertyValue(u"Path", QString());
}
