/*
 * Edits one note's text at a time in a window that is refilled and shown again for each note.
 * openFor loads the slot and its text and remembers that text, so that saveText can tell whether
 * the file has changed since. saveText writes the file, fills the hand-over record, closes the
 * window and only then emits updated. Closing in any other way goes through closeEvent with
 * m_closingWithUpdate unset, which empties the handed-back text.
 */
#include "NoteEditor.h"

#include "NoteFont.h"
#include "NoteHandOver.h"
#include "NoteStore.h"
#include "NoteTextKeys.h"
#include "NoteTexts.h"
#include "TextBoxClipboard.h"
#include "core/AppContext.h"
#include "core/ConflictCopy.h"
#include "core/SaveFailureNotice.h"
#include "platform/forms/ControlDescription.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WindowPlacement.h"
#include "platform/ports/BitmapFile.h"
#include "platform/ports/Platform.h"
#include "resources/notes/NotePictureNames.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr double textPoints = 12;

// One button of the tool bar. The order of the table gives the place on the bar, while the enum
// value gives the index in m_tools, so reordering the table leaves toolButton correct.
struct ToolPlace {
    EditorTool tool;
    const NotePictureNames::Picture *picture;
    QStringView name;
};

constexpr ToolPlace toolPlaces[] = {
    { EditorTool::Copy, &NotePictureNames::editorCopy, NoteTexts::copyButton },
    { EditorTool::Paste, &NotePictureNames::editorPaste, NoteTexts::pasteButton },
    { EditorTool::Cut, &NotePictureNames::editorCut, NoteTexts::cutButton },
    { EditorTool::CopyAll, &NotePictureNames::editorCopyAll, NoteTexts::copyAllButton },
};

QLabel *toolBarLabel(const QString &text, QRect geometry, QWidget *toolBar)
{
    auto *label = new QLabel(text, toolBar);
    // The bell and file values come from the caller; as plain text, characters such as "<" in them
    // are shown and not taken as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

} // namespace

NoteEditor::NoteEditor(AppContext &context, NoteHandOver &handOver, const QWidget &herWindow)
    : QWidget(nullptr, Qt::Window)
    , m_context(context)
    , m_handOver(handOver)
    , m_herWindow(herWindow)
{
    setObjectName(QStringLiteral("MOVE_EDIT"));
    setWindowTitle(NoteTexts::editorTitle.toString());
    buildToolBar();
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setFont(noteFont(textPoints));
    m_text->setAccessibleName(NoteTexts::editorTitle.toString() + QStringLiteral(" 本文"));
    letTabLeaveNoteText(*m_text);
    // Comes after both children are made, because resizeEvent uses the tool bar and the text box
    // without a null check.
    resize(Twips::toPixels(NoteStore::defaultEditorSize));
}

void NoteEditor::buildToolBar()
{
    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("Picture1"));
    // A plain child widget does not paint its palette's window colour unless this is set, so the
    // grey would not show.
    m_toolBar->setAutoFillBackground(true);
    QPalette palette = m_toolBar->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    m_toolBar->setPalette(palette);

    for (size_t i = 0; i < std::size(toolPlaces); ++i) {
        const ToolPlace &place = toolPlaces[i];
        auto *button
            = new PictureButton(loadBitmap(m_context.programDirectory + place.picture->name(), devicePixelRatioF()),
                                place.picture->size, m_toolBar);
        // The four buttons stand at x = 4, 30, 56 and 82; a fifth at 108 would run into the
        // captions, which start at 110.
        button->move(4 + static_cast<int>(i) * 26, 5);
        describeControl(button, place.name.toString());
        m_tools.at(static_cast<size_t>(place.tool)) = button;
    }
    // The button handlers keep a reference to the platform's clipboard, so it has to outlive them.
    // They read m_text only when clicked, which is why the text box may be made after the tool
    // bar.
    Clipboard &clipboard = *m_context.platform.clipboard;
    connect(toolButton(EditorTool::Copy), &PictureButton::clicked, this,
            [this, &clipboard] { TextBoxClipboard::copy(*m_text, clipboard); });
    connect(toolButton(EditorTool::Paste), &PictureButton::clicked, this,
            [this, &clipboard] { TextBoxClipboard::paste(*m_text, clipboard); });
    connect(toolButton(EditorTool::Cut), &PictureButton::clicked, this,
            [this, &clipboard] { TextBoxClipboard::cut(*m_text, clipboard); });
    connect(toolButton(EditorTool::CopyAll), &PictureButton::clicked, this,
            [this, &clipboard] { TextBoxClipboard::copyAll(*m_text, clipboard); });

    toolBarLabel(NoteTexts::bellCaption.toString(), { 110, 2, 78, 15 }, m_toolBar);
    m_bellValue = toolBarLabel(NoteTexts::notSet.toString(), { 192, 2, 116, 15 }, m_toolBar);
    toolBarLabel(NoteTexts::fileCaption.toString(), { 110, 17, 78, 15 }, m_toolBar);
    m_fileValue = toolBarLabel(NoteTexts::notSet.toString(), { 192, 17, 116, 15 }, m_toolBar);

    m_update = new QPushButton(NoteTexts::update.toString(), m_toolBar);
    m_update->setObjectName(QStringLiteral("Command2"));
    m_update->setGeometry(312, 5, 54, 24);
    m_cancel = new QPushButton(NoteTexts::cancel.toString(), m_toolBar);
    m_cancel->setObjectName(QStringLiteral("Command1"));
    m_cancel->setGeometry(370, 5, 54, 24);
    // Return presses the one that has the focus.
    m_update->setAutoDefault(true);
    m_cancel->setAutoDefault(true);
    connect(m_update, &QPushButton::clicked, this, &NoteEditor::saveText);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

void NoteEditor::openFor(int slot, const QString &bellValue, const QString &fileValue, const QString &text,
                         TextExtent extent)
{
    m_slot = slot;
    m_basedOn = text;
    m_handOver.editedText.clear();
    m_bellValue->setText(bellValue);
    m_fileValue->setText(fileValue);
    m_text->setPlainText(text);
    placeAtSavedPlace();
    show();
    // The window frame is known once the window is shown; placing again centres the whole frame.
    placeAtSavedPlace();
    raise();
    activateWindow();
    if (extent == TextExtent::Cut)
        m_context.platform.dialogs->messageBox(this, NoteTexts::textCut.toString(),
                                               MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation,
                                               NoteTexts::programTitle.toString());
}

void NoteEditor::placeAtSavedPlace()
{
    if (!NoteHandOver::isSlot(m_slot))
        return;
    // With no saved place the editor goes in the middle of her monitor, its frame included.
    const QSize frame = WindowPlacement::outerSize(size(), frameGeometry().size()) - size();
    const QRect herArea = WindowPlacement::herScreenArea(m_herWindow);
    const NoteStore store(m_context.settings, *m_context.platform.files, m_context.programDirectory);
    // The area is made smaller by the frame because the store centres the size without the frame.
    // On an area 1920 wide with a frame adding 10, an editor 500 wide is centred in 1910 and
    // starts at 705, just where its full width of 510 is centred in 1920.
    const QRect place
        = store.readPlacement(m_slot, Twips::fromPixels(QRect(herArea.topLeft(), herArea.size() - frame))).editor;
    // The size has to be set before the move, whose outer size is worked out from it.
    resize(Twips::toPixels(place.size()));
    move(WindowPlacement::nearestVisible(Twips::toPixels(place.topLeft()),
                                         WindowPlacement::outerSize(size(), frameGeometry().size())));
}

void NoteEditor::closeIfOpen()
{
    // Qt sends close events to hidden widgets too, and closeEvent would then empty an edited text
    // that its note has not taken yet.
    if (isVisible())
        close();
}

void NoteEditor::saveText()
{
    const QString text = m_text->toPlainText();
    // An empty text cannot be handed back, since an empty editedText means that nothing was
    // changed.
    if (text.isEmpty()) {
        m_context.platform.dialogs->messageBox(this, NoteTexts::noText.toString(), MessageBoxStyle::Ok,
                                               NoteTexts::programTitle.toString());
        return;
    }
    if (NoteHandOver::isSlot(m_slot)) {
        const NoteStore store(m_context.settings, *m_context.platform.files, m_context.programDirectory);
        const QString path = store.textFilePath(m_slot);
        const NoteSave saved = store.writeTextOver(m_slot, text, m_basedOn, m_context.platform.clock->now());
        // A text that could not be saved stays in the open editor, so the user can try again or copy it away.
        if (!saved.result.ok()) {
            SaveFailureNotice::show(*m_context.platform.dialogs, this, path, saved.result);
            return;
        }
        if (!saved.keptCopy.isEmpty())
            ConflictCopy::tell(*m_context.platform.dialogs, this, path, saved.keptCopy);
        m_basedOn = text;
        // A minimised, maximised or full-screen window keeps the place saved before. The position
        // includes the frame and the size does not, which is how placeAtSavedPlace uses them with
        // move and resize.
        if (windowState() == Qt::WindowNoState)
            store.saveEditorPlacement(m_slot, Twips::fromPixels(QRect(pos(), size())));
    }
    // The editor answers for its own note, whichever note was opened since.
    m_handOver.editedNoteNumber = m_slot;
    m_handOver.editedText = text;
    // Without the flag closeEvent would empty the text set just above. It is taken back right
    // after, so that a later cancel hands back nothing.
    m_closingWithUpdate = true;
    close();
    m_closingWithUpdate = false;
    emit updated(m_slot);
}

void NoteEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    m_toolBar->setGeometry(0, 0, width(), toolBarHeight);
    // A window 20 pixels high would otherwise give the text box a height of -14.
    m_text->setGeometry(0, toolBarHeight, width(), std::max(0, height() - toolBarHeight));
}

void NoteEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NoteEditor::closeEvent(QCloseEvent *event)
{
    // editedNoteNumber keeps its value; the empty text alone says that there is nothing to take.
    if (!m_closingWithUpdate)
        m_handOver.editedText.clear();
    QWidget::closeEvent(event);
}
