/*
 * Shows one stored note as a frameless window with a tab at its left and the text in a scrollable
 * label, and rings the note's bell when it is due. The constructor builds the controls; open()
 * must follow, since it reads the slot through NoteStore, sizes and places the window and starts
 * the bell checks. Changes are held in members until closeEvent writes them back, except that a
 * password is stored at once. The note and its editor exchange text through the shared
 * NoteHandOver, which also holds the in-use flag that is saved on closing.
 */
#include "NoteWindow.h"

#include "BellActions.h"
#include "BellTime.h"
#include "NoteEditor.h"
#include "NoteFont.h"
#include "NoteHandOver.h"
#include "NoteStore.h"
#include "NoteTexts.h"
#include "core/AppContext.h"
#include "core/PasswordDigest.h"
#include "core/SoundSequence.h"
#include "core/settings/ServiceSettings.h"
#include "platform/forms/ControlDescription.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WindowPlacement.h"
#include "platform/ports/BitmapFile.h"
#include "platform/ports/FileLookup.h"
#include "platform/ports/Platform.h"
#include "resources/notes/NotePictureNames.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QStyleHints>
#include <QWindow>

#include <utility>

namespace {

// Joins the parts with CR LF; an empty part becomes an empty line, which is how the prompts get
// their spacing.
QString lines(std::initializer_list<QStringView> parts)
{
    QStringList list;
    for (QStringView part : parts)
        list << part.toString();
    return list.join(u"\r\n");
}

// A prompt line, eight empty lines and a closing line, as the password boxes ask.
QString passwordPrompt(QStringView first, QStringView last)
{
    return lines({ first, u"", u"", u"", u"", u"", u"", u"", u"", last });
}

// A label lays out all of its text, which for a note of megabytes stalls the program for a minute. It gets as many
// characters as a note file of 60,000 bytes can hold; the note keeps its whole text for the editor.
QString shownPart(const QString &text)
{
    constexpr qsizetype shownCharacters = 60000;
    return text.left(shownCharacters);
}

// The characters after the last ":" or "\" (or "/", the separator here).
QString fileNamePart(const QString &path)
{
    // lastIndexOf gives -1 for a character that is not there, so a bare name starts at 0 and comes
    // back whole. For "C:\a\b.txt" the positions are 1, 4 and -1; the largest is 4, and mid(5)
    // gives "b.txt".
    const qsizetype separator = std::max({ path.lastIndexOf(u':'), path.lastIndexOf(u'\\'), path.lastIndexOf(u'/') });
    return path.mid(separator + 1);
}

bool fileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

// Measures the screen of the window passed in. The notes pass the main window, so the default
// places follow that one and not the note.
QRect herScreenAreaTwips(const QWidget &herWindow)
{
    return Twips::fromPixels(WindowPlacement::herScreenArea(herWindow));
}

} // namespace

// The window has no Qt parent, so destroying the main window does not destroy it. The tab has no
// picture and both timers stand still until open() and ring() see to them.
NoteWindow::NoteWindow(AppContext &context, NoteHandOver &handOver, NoteEditor &editor, QWidget &mainWindow, int slot)
    // A window of its own kind, not a tool window: some window managers keep a tool window above every window of
    // her program. The note layer keeps it off the taskbar.
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_context(context)
    , m_handOver(handOver)
    , m_editor(editor)
    , m_mainWindow(mainWindow)
    , m_slot(slot)
{
    setObjectName(QStringLiteral("MoveForm") + QString::number(slot));
    setAccessibleName(NoteTexts::noteName.toString() + QString::number(slot));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Shown without the focus, it would otherwise keep its tool tips to itself until clicked.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAutoFillBackground(true);

    m_tabButton = new PictureButton(QPixmap(), NotePictureNames::tabSize, this);
    m_tabButton->setObjectName(QStringLiteral("Image1"));
    m_tabButton->move(0, 0);
    describeControl(m_tabButton, NoteTexts::tabName.toString(), NoteTexts::tabToolTip.toString());
    connect(m_tabButton, &PictureButton::pressed, this, [this] { tabPressed(Qt::LeftButton); });
    connect(m_tabButton, &PictureButton::released, this, [this] { tabReleased(Qt::LeftButton); });
    connect(m_tabButton, &PictureButton::rightReleased, this, [this] { tabReleased(Qt::RightButton); });

    m_view = new QScrollArea(this);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_label = new QLabel;
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAutoFillBackground(true);
    // The label covers the view, so its mouse events have to be caught in eventFilter for the text
    // to be dragged and clicked like the window itself.
    m_label->installEventFilter(this);
    // The label was made without a parent; the scroll area takes ownership of it here.
    m_view->setWidget(m_label);

    m_bellTimer.setInterval(bellCheckInterval);
    connect(&m_bellTimer, &QTimer::timeout, this, &NoteWindow::bellCheck);
    m_ringingTimer.setInterval(ringingInterval);
    connect(&m_ringingTimer, &QTimer::timeout, this, &NoteWindow::ringingTick);
}

// Loads the slot and shows the note. The order matters: text and look come before the sizes,
// because the label is measured from them, and the sizes come before the placement.
void NoteWindow::open()
{
    const NoteStore store(m_context.settings, *m_context.platform.files, m_context.programDirectory);
    const NoteSlot record = store.readSlot(m_slot, herScreenAreaTwips(m_mainWindow));
    const NoteSettings &settings = record.settings;

    m_text = record.text;
    m_textCut = record.textCut;
    m_label->setText(shownPart(m_text));
    if (settings.bellTime.startsWith(BellTime::storedNone)) {
        setTab(Tab::Plain);
    } else {
        setTab(Tab::Bell);
        m_bellTime = settings.bellTime;
        // m_bellTime is the time that is checked and shown; m_savedBellTime is what closeEvent
        // writes to the settings.
        m_savedBellTime = settings.bellTime;
        m_bellArmed = true;
    }
    m_fold = settings.fold;
    m_attachedFile = settings.attachedFile;
    // A password an earlier version kept in plain text is kept as a digest from now on.
    m_password = settings.password;
    // The isDigest test keeps a stored digest from being digested a second time, after which the
    // right password would no longer match. The result reaches the settings file when the window
    // closes.
    if (!m_password.isEmpty() && !PasswordDigest::isDigest(m_password))
        m_password = PasswordDigest::digest(m_password).value_or(m_password);

    m_look = settings.look;
    const NoteLook &look = m_look;
    m_label->setFont(noteFont(look.textSize()));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, look.textColour());
    palette.setColor(QPalette::Window, look.background());
    m_label->setPalette(palette);
    QPalette windowPalette = this->palette();
    windowPalette.setColor(QPalette::Window, look.background());
    setPalette(windowPalette);

    // sizeOpen comes first because it alone sizes the view; the folded sizes change just the
    // window around it. Later calls override earlier ones, so a fold value of "1" wins over the
    // bell size.
    sizeOpen();
    m_handOver.editedText.clear();
    // Slots count from 1, so 0 matches no note. Without this reset, takeEditedText could put a
    // text left over from earlier editing into this note as soon as it became active.
    m_handOver.editedNoteNumber = 0;
    if (m_tab == Tab::Bell)
        sizeBellFolded();
    if (m_fold == u"1")
        sizeFolded();

    m_view->move(tabWidth, 0);
    m_windowsDirectory = BellActions::windowsDirectory();
    m_bellSoundFile = BellActions::bellSoundFile(m_attachedFile, m_context.programDirectory);
    m_handOver.setWindowOpen(m_slot, true);
    // Set before show(), because Qt hides a visible window when its flags change.
    setWindowFlag(Qt::WindowStaysOnTopHint, m_context.service.notesOnTop());

    // nearestVisible is given size(), so the window must have its final size by now.
    move(WindowPlacement::nearestVisible(Twips::toPixels(record.placement.note), size()));
    show();
    m_bellTimer.start();
}

// Brings an open note in line with the setting. The early return spares a note that already agrees
// from being hidden and shown again.
void NoteWindow::applyNotesOnTop()
{
    const bool onTop = m_context.service.notesOnTop();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing the flag hides the window and may lose its place, so the position is kept and
    // restored before show().
    const QPoint place = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    move(place);
    show();
}

// As large as the text while it fits on her screen; beyond, as large as the screen allows, with scroll bars.
void NoteWindow::sizeOpen()
{
    m_label->adjustSize();
    // The room is that of the main window's screen, less the tab's width.
    const QSize room = m_mainWindow.screen()->availableGeometry().size() - QSize(tabWidth, 0);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A scroll bar takes space from the other direction, so that direction grows by its thickness.
    // With room for 1300 by 700, a bar of 16 and a label of 2000 by 690, the height becomes 706;
    // that now exceeds 700, so the width grows too, and boundedTo cuts the view to 1300 by 700.
    QSize view = m_label->size();
    if (view.width() > room.width())
        view.rheight() += bar;
    if (view.height() > room.height())
        view.rwidth() += bar;
    view = view.boundedTo(room);
    m_view->setFixedSize(view);
    setFixedSize(view.width() + tabWidth, view.height());
}

// A width of exactly tabWidth is what marks a note as folded: tabReleased and showArrivedText test
// width() against it.
void NoteWindow::sizeFolded()
{
    setFixedSize(tabWidth, Twips::toPixels(foldedHeight));
}

void NoteWindow::sizeBellFolded()
{
    setFixedSize(Twips::toPixels(bellFoldedWidth), Twips::toPixels(foldedHeight));
}

void NoteWindow::setTab(Tab tab)
{
    // The value of the Tab enumerator is the index, so the pictures must stay in the order of the
    // enum.
    static constexpr const NotePictureNames::Picture *pictures[]
        = { &NotePictureNames::plainTab, &NotePictureNames::bellTab, &NotePictureNames::ringingTabA,
            &NotePictureNames::ringingTabB };
    m_tab = tab;
    m_tabButton->setPicture(
        loadBitmap(m_context.programDirectory + pictures[static_cast<int>(tab)]->name(), devicePixelRatioF()));
}

// Only remembers where the button went down; an offset left from an earlier drag is dropped so
// that the move has to pass the drag distance again.
void NoteWindow::pressForDrag(QPoint globalPosition)
{
    m_pressPoint = globalPosition;
    m_dragOffset.reset();
}

// A press alone starts nothing: a window manager that moved the note would take the pointer, and the second click
// of a double click would never come. Once the pointer has gone past the drag distance with the button held, the
// window manager moves the note as if its title bar had been pressed; where it cannot, the note follows the pointer
// itself until the button is released.
void NoteWindow::followDrag(QPoint globalPosition)
{
    if (!m_dragOffset && m_pressPoint
        && (globalPosition - *m_pressPoint).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance()) {
        // Emptying m_pressPoint means the window manager is asked once per press. If it takes
        // over, both members are empty and later moves do nothing here.
        const QPoint pressPoint = *std::exchange(m_pressPoint, std::nullopt);
        if (windowHandle() && windowHandle()->startSystemMove())
            return;
        // Keeps the pressed spot under the pointer. With the note at (80, 90) and a press at (100,
        // 100) the offset is (20, 10), so a pointer at (106, 104) moves the note to (86, 94).
        m_dragOffset = pressPoint - pos();
    }
    if (m_dragOffset)
        move(globalPosition - *m_dragOffset);
}

void NoteWindow::endDrag()
{
    m_pressPoint.reset();
    m_dragOffset.reset();
}

void NoteWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressForDrag(event->globalPosition().toPoint());
}

// Needs no button test: followDrag does nothing unless a left press has set m_pressPoint and no
// release has cleared it.
void NoteWindow::mouseMoveEvent(QMouseEvent *event)
{
    followDrag(event->globalPosition().toPoint());
}

void NoteWindow::mouseReleaseEvent(QMouseEvent *)
{
    endDrag();
}

void NoteWindow::mouseDoubleClickEvent(QMouseEvent *)
{
    openEditor();
}

// Gives the label the window's own mouse behaviour, and a right press on it also offers to delete
// the note. The handled events return true; otherwise the label would pass them up to the window,
// whose handlers would act on them a second time.
bool NoteWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_label)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton)
            pressForDrag(press->globalPosition().toPoint());
        else if (press->button() == Qt::RightButton)
            deleteNote();
        return true;
    }
    case QEvent::MouseMove:
        followDrag(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        endDrag();
        return true;
    case QEvent::MouseButtonDblClick:
        openEditor();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// With a bell set, the note is open just while the button is held: the press opens it and
// tabReleased folds it again. A plain tab waits for the release.
void NoteWindow::tabPressed(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    if (hasPassword()) {
        // Set before the box opens, so that a release arriving while it is up is already
        // recognised as answered.
        m_tabPressRefused = true;
        message(NoteTexts::passwordIsSet, NoteTexts::programTitle);
        m_tabButton->forgetHeldButtons();
        return;
    }
    if (m_tab == Tab::Bell)
        sizeOpen();
}

void NoteWindow::tabReleased(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        showMenu();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // The refusal of the press already answered this click.
    if (std::exchange(m_tabPressRefused, false))
        return;
    if (m_tab == Tab::Bell)
        sizeBellFolded();
    if (hasPassword()) {
        message(NoteTexts::passwordIsSet, NoteTexts::programTitle);
        return;
    }
    // While the bell rings, a left click changes nothing and the note stays open. With a bell set
    // the folding is done by now, so m_fold changes for a plain tab alone.
    if (m_tab != Tab::Plain)
        return;
    // The present width decides the direction. m_fold is saved on closing and applied again by
    // open().
    if (width() > tabWidth) {
        m_fold = QStringLiteral("1");
        sizeFolded();
    } else {
        m_fold = QStringLiteral("0");
        sizeOpen();
    }
}

// Becoming the active window, as when she returns from the editor, is the moment the note picks up
// its edited text.
void NoteWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        takeEditedText();
    QWidget::changeEvent(event);
}

void NoteWindow::takeEditedText()
{
    // Skips a text meant for another slot, one already shown, and an empty one, which is also what
    // open() and showArrivedText leave behind to say there is nothing to take.
    if (m_handOver.editedNoteNumber != m_slot || m_handOver.editedText == m_text || m_handOver.editedText.isEmpty())
        return;
    m_text = m_handOver.editedText;
    m_textCut = false;
    m_label->setText(shownPart(m_text));
    sizeOpen();
}

// Takes over a text read from the file while the note is open. The handed-over text is emptied
// first, as takeEditedText would otherwise put the older text back at the next activation.
void NoteWindow::showArrivedText(const NoteText &text)
{
    // An incomplete read changes nothing, so the note goes on showing the text it has.
    if (!text.complete)
        return;
    // A text the editor handed back is on disk already: what the file holds now is newer, whoever wrote it.
    if (m_handOver.editedNoteNumber == m_slot)
        m_handOver.editedText.clear();
    // Both are compared because a file can grow past the limit while the part that is read stays
    // the same; then the cut flag is the one difference.
    if (text.text == m_text && text.cut == m_textCut)
        return;
    m_text = text.text;
    m_textCut = text.cut;
    m_label->setText(shownPart(m_text));
    // A folded note stays folded; it shows the new text when opened.
    if (width() > tabWidth && m_tab == Tab::Plain)
        sizeOpen();
}

// Yes and No stand for the bell and the password, as the menu lines say; with Cancel nothing
// happens.
void NoteWindow::showMenu()
{
    const QString text = QStringList { NoteTexts::menuLine1.toString(), QString(), NoteTexts::menuLine3.toString(),
                                       NoteTexts::menuLine4.toString() }
                             .join(u'\n');
    const DialogResult answer = m_context.platform.dialogs->messageBox(
        this, text, MessageBoxStyle::YesNoCancel | MessageBoxStyle::IconQuestion, NoteTexts::confirmTitle.toString());
    if (answer == DialogResult::Yes)
        bellDialog();
    else if (answer == DialogResult::No)
        passwordDialog();
}

void NoteWindow::bellDialog()
{
    if (hasPassword()) {
        message(NoteTexts::passwordBlocksBell, NoteTexts::programTitle);
        return;
    }
    const QString suggestion = BellTime::suggestion(m_bellTime, m_context.platform.clock->now());
    const QString prompt = lines({ NoteTexts::bellPrompt1, u"", u"", NoteTexts::bellPrompt2, u"", u"", u"", u"",
                                   NoteTexts::bellPrompt3, NoteTexts::bellPrompt4 });
    const QString answer
        = m_context.platform.dialogs->inputBox(this, prompt, NoteTexts::bellTitle.toString(), suggestion);
    if (answer.isEmpty()) {
        removeBell();
        return;
    }
    // Stopped before the tab is set below, or the next tick would replace it with a ringing
    // picture.
    m_ringingTimer.stop();
    if (BellTime::timePart(answer).isEmpty()) {
        setTab(Tab::Plain);
        m_bellTime = answer;
        return;
    }
    const std::optional<QString> bellTime = BellTime::normalised(answer);
    if (!bellTime) {
        message(NoteTexts::badTime, NoteTexts::programTitle);
        setTab(Tab::Plain);
        m_bellTime.clear();
        // An empty saved time is stored as no bell, so the note opens with a plain tab next time.
        m_savedBellTime.clear();
        return;
    }
    m_bellTime = *bellTime;
    m_savedBellTime = *bellTime;
    // ring() disarms the bell once it has rung, so a new time has to arm it again.
    m_bellArmed = true;
    setTab(Tab::Bell);
    sizeBellFolded();
}

void NoteWindow::removeBell()
{
    setTab(Tab::Plain);
    sizeOpen();
    m_ringingTimer.stop();
    m_bellTime.clear();
    m_savedBellTime.clear();
}

void NoteWindow::bellCheck()
{
    // Playing the bell lets timers run; a check falling due meanwhile waits for the next tick. A bell due while
    // she speaks rings when she has finished.
    if (m_ringing || !m_bellArmed || !BellTime::isDue(m_bellTime, m_context.platform.clock->now()))
        return;
    // Set here and not just in ring(), because ring() may have to wait for speech to end; without
    // it, further ticks would queue the bell again.
    m_ringing = true;
    m_context.sequence.afterSequence(this, [this] { ring(); });
}

// Opens the note, plays the sound through the given number of times and then starts the attached
// file. The tab goes on blinking afterwards, until bellDialog or closing stops the timer.
void NoteWindow::ring()
{
    m_ringing = true;
    m_ringingTimer.start();
    sizeOpen();
    const int plays = BellActions::bellPlays(m_bellSoundFile, m_context.programDirectory);
    for (int play = 0; play < plays; ++play)
        m_context.platform.sound->play(m_bellSoundFile, Playback::Sync);
    launchAttachedFile();
    // The bell has had its turn. From here the cleared flag holds back bellCheck, as m_ringing did
    // during the playing.
    m_bellArmed = false;
    m_ringing = false;
}

void NoteWindow::launchAttachedFile()
{
    const QString file = findFileIgnoringCase(m_attachedFile);
    const std::optional<BellActions::Launch> launch
        = BellActions::launchFor(file, m_context.programDirectory, m_windowsDirectory);
    // No launch means there is nothing to start, which is not an error and gives no message.
    if (!launch)
        return;
    // The file is tested first, so no command is run for one that is not there.
    const bool started = fileExists(file) && m_context.platform.shell->run(launch->commandLine);
    if (started)
        return;
    if (launch->kind == BellActions::LaunchKind::Picture)
        message(NoteTexts::viewerMissing, NoteTexts::warningTitle);
    else
        message(NoteTexts::fileMissing, NoteTexts::warningTitle);
}

void NoteWindow::ringingTick()
{
    // The first tick turns the bell tab into RingingA; after that the two pictures alternate.
    setTab(m_tab == Tab::RingingA ? Tab::RingingB : Tab::RingingA);
}

// Releases a password that is set, or sets a new one entered twice. Both ways change m_password
// along with the stored value, because closeEvent writes m_password again and would bring an old
// one back.
void NoteWindow::passwordDialog()
{
    Dialogs &dialogs = *m_context.platform.dialogs;
    const NoteStore store(m_context.settings, *m_context.platform.files, m_context.programDirectory);
    if (hasPassword()) {
        const QString key = dialogs.inputBox(this, passwordPrompt(NoteTexts::releasePrompt1, NoteTexts::releasePrompt2),
                                             NoteTexts::releaseTitle.toString(), QString(), InputMasking::Masked);
        if (!PasswordDigest::matches(m_password, key)) {
            message(NoteTexts::wrongPassword, NoteTexts::programTitle);
            return;
        }
        m_password.clear();
        store.writePassword(m_slot, m_password);
        return;
    }
    const QString first = dialogs.inputBox(this, passwordPrompt(NoteTexts::setPrompt1, NoteTexts::setPrompt2),
                                           NoteTexts::setTitle.toString(), QString(), InputMasking::Masked);
    if (first.isEmpty())
        return;
    const QString second
        = dialogs.inputBox(this, passwordPrompt(NoteTexts::confirmPrompt1, NoteTexts::confirmPrompt2),
                           NoteTexts::confirmPasswordTitle.toString(), QString(), InputMasking::Masked);
    // A digest is made just when both entries agree; a mismatch and a failed digest both leave
    // nullopt, and nothing is stored.
    const std::optional<QString> digest = first == second ? PasswordDigest::digest(first) : std::nullopt;
    if (!digest) {
        message(NoteTexts::mismatch, NoteTexts::programTitle);
        return;
    }
    m_password = *digest;
    store.writePassword(m_slot, m_password);
}

void NoteWindow::openEditor()
{
    if (hasPassword()) {
        message(NoteTexts::passwordIsSet, NoteTexts::programTitle);
        return;
    }
    // The notes share one editor, so it is closed before the hand-over is pointed at this slot.
    m_editor.closeIfOpen();
    m_handOver.editedNoteNumber = m_slot;
    const QString notSet = NoteTexts::notSet.toString();
    m_editor.openFor(m_slot, m_bellTime.isEmpty() ? notSet : m_bellTime,
                     m_attachedFile.isEmpty() ? notSet : fileNamePart(m_attachedFile), m_text,
                     m_textCut ? TextExtent::Cut : TextExtent::Whole);
}

// Frees the slot after asking. The text and look go back through the hand-over, and close() then
// saves the slot as unused through closeEvent.
void NoteWindow::deleteNote()
{
    const DialogResult answer = m_context.platform.dialogs->messageBox(
        this, NoteTexts::deleteQuestion.toString(), MessageBoxStyle::OkCancel | MessageBoxStyle::IconQuestion,
        NoteTexts::confirmTitle.toString());
    if (answer != DialogResult::Ok)
        return;
    if (hasPassword()) {
        message(NoteTexts::passwordBlocksDelete, NoteTexts::programTitle);
        return;
    }
    m_password.clear();
    NoteStore(m_context.settings, *m_context.platform.files, m_context.programDirectory)
        .resetEditorPlacement(m_slot, herScreenAreaTwips(m_mainWindow));
    m_handOver.handBackDeleted(m_text, m_look);
    // Must come before close(), since closeEvent reads this flag and saves it.
    m_handOver.setInUse(m_slot, false);
    m_bellTime.clear();
    m_savedBellTime.clear();
    m_mainWindow.show();
    m_mainWindow.raise();
    m_mainWindow.activateWindow();
    // An editor open on another note keeps its unsaved text.
    if (m_editor.isOpenFor(m_slot))
        m_editor.close();
    close();
}

void NoteWindow::closeEvent(QCloseEvent *event)
{
    // A closed widget can live on, and its running timers would still ring the bell.
    m_bellTimer.stop();
    m_ringingTimer.stop();
    NoteWindowState state;
    // Otherwise the position stays unset, since pos() of a minimised or maximised window is not
    // the place she gave it.
    if (windowState() == Qt::WindowNoState)
        state.position = Twips::fromPixels(pos());
    state.inUse = m_handOver.inUse(m_slot);
    state.bellTime = m_savedBellTime;
    state.fold = m_fold;
    state.password = m_password;
    NoteStore(m_context.settings, *m_context.platform.files, m_context.programDirectory).saveWindowState(m_slot, state);
    m_handOver.setWindowOpen(m_slot, false);
    QWidget::closeEvent(event);
}

// Shows a box with an OK button over the note; messageBox returns an answer, which is not needed
// here.
void NoteWindow::message(QStringView text, QStringView title)
{
    m_context.platform.dialogs->messageBox(this, text.toString(), MessageBoxStyle::Ok, title.toString());
}
