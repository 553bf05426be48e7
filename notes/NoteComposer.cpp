/*
 * Runs the panel where a new note is written: a text box, a row of picture buttons for stamp, look
 * and clipboard, a file button and a create button. Text and look are kept in the hand-over object
 * as well as on screen: edits of the box are mirrored there, and the look buttons change a code
 * there before showLook() displays it, so restoreFromHandOver() can refill the panel from it. The
 * attached file is a member of the composer. Creating passes text, look and file to the desk,
 * whose answer decides whether reset() follows.
 */
#include "NoteComposer.h"

#include "ComposerStamp.h"
#include "FileChooser.h"
#include "NoteCodes.h"
#include "NoteDesk.h"
#include "NoteFont.h"
#include "NoteHandOver.h"
#include "NoteTextKeys.h"
#include "NoteTexts.h"
#include "TextBoxClipboard.h"
#include "core/AppContext.h"
#include "platform/forms/ControlDescription.h"
#include "platform/forms/PictureButton.h"
#include "platform/ports/BitmapFile.h"
#include "platform/ports/Platform.h"
#include "resources/notes/NotePictureNames.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The index ties a picture to its name in buttonNames and to its slot in m_buttons, so an entry
// added or moved here must be matched in both.
constexpr const NotePictureNames::Picture *buttonPictures[] = {
    &NotePictureNames::composerDate,       &NotePictureNames::composerSize,   &NotePictureNames::composerColour,
    &NotePictureNames::composerBackground, &NotePictureNames::composerCopy,   &NotePictureNames::composerPaste,
    &NotePictureNames::composerCut,        &NotePictureNames::composerCutAll,
};

// In the order of buttonPictures.
constexpr QStringView buttonNames[] = {
    NoteTexts::stampButton, NoteTexts::sizeButton,  NoteTexts::textColourButton, NoteTexts::backgroundButton,
    NoteTexts::copyButton,  NoteTexts::pasteButton, NoteTexts::cutButton,        NoteTexts::cutAllButton,
};

constexpr QRect textBoxPlace { 6, 12, 318, 88 };
constexpr QPoint firstButtonAt { 6, 106 };
// The eighth button starts at 6 + 7 * 22 = 160, which leaves the row clear of the file button at
// 186.
constexpr int buttonStep = 22;
constexpr QRect fileButtonPlace { 186, 104, 50, 24 };
constexpr QRect createButtonPlace { 240, 104, 84, 24 };

} // namespace

NoteComposer::NoteComposer(AppContext &context, NoteHandOver &handOver, NoteDesk &desk, QWidget *parent)
    : QFrame(parent)
    , m_context(context)
    , m_handOver(handOver)
    , m_desk(desk)
{
    setAccessibleName(NoteTexts::create.toString());
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // A child widget paints its own Window colour only with this set; without it the grey below
    // would not fill the frame.
    setAutoFillBackground(true);
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(framePalette);
    resize(frameSize);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtEdit"));
    m_text->setGeometry(textBoxPlace);
    m_text->setAccessibleName(NoteTexts::create.toString() + QStringLiteral(" 本文"));
    letTabLeaveNoteText(*m_text);
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { m_handOver.composerText = m_text->toPlainText(); });

    m_file = new QPushButton(NoteTexts::choose.toString(), this);
    m_file->setObjectName(QStringLiteral("Command3"));
    m_file->setGeometry(fileButtonPlace);
    describeControl(m_file, NoteTexts::fileCaption.toString(), NoteTexts::chooserTitle.toString());
    connect(m_file, &QPushButton::clicked, this, &NoteComposer::chooseFile);

    m_create = new QPushButton(NoteTexts::create.toString(), this);
    m_create->setObjectName(QStringLiteral("Command1"));
    m_create->setGeometry(createButtonPlace);
    // Return presses the one that has the focus.
    m_file->setAutoDefault(true);
    m_create->setAutoDefault(true);
    connect(m_create, &QPushButton::clicked, this, &NoteComposer::create);

    buildButtons();
    // Takes the look from the hand-over, not the start look, and has to come after m_text exists.
    // The text is left to restoreFromHandOver().
    showLook(m_handOver.composerLook);
}

void NoteComposer::buildButtons()
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const NotePictureNames::Picture &picture = *buttonPictures[i];
        auto *button = new PictureButton(loadBitmap(m_context.programDirectory + picture.name(), devicePixelRatioF()),
                                         picture.size, this);
        // Names run from Image18 for the date to Image25 for cutting all.
        button->setObjectName(QStringLiteral("Image") + QString::number(18 + static_cast<int>(i)));
        button->move(firstButtonAt + QPoint(static_cast<int>(i) * buttonStep, 0));
        describeControl(button, buttonNames[i].toString());
        m_buttons.at(i) = button;
    }
    Clipboard &clipboard = *m_context.platform.clipboard;
    const auto on
        = [this](ComposerButton which, auto action) { connect(button(which), &PictureButton::clicked, this, action); };
    on(ComposerButton::Date, [this] { insertStamp(); });
    on(ComposerButton::Size, [this] { nextSize(); });
    on(ComposerButton::TextColour, [this] { nextTextColour(); });
    on(ComposerButton::Background, [this] { nextBackground(); });
    on(ComposerButton::Copy, [this, &clipboard] { TextBoxClipboard::copy(*m_text, clipboard); });
    on(ComposerButton::Paste, [this, &clipboard] { TextBoxClipboard::paste(*m_text, clipboard); });
    on(ComposerButton::Cut, [this, &clipboard] { TextBoxClipboard::cut(*m_text, clipboard); });
    // The box is emptied only when the copy succeeded, so a failed copy loses nothing. clear()
    // also drops the undo history, and its textChanged signal empties the hand-over's text.
    on(ComposerButton::CutAll, [this, &clipboard] {
        if (TextBoxClipboard::copyAll(*m_text, clipboard))
            m_text->clear();
    });
}

void NoteComposer::initialise()
{
    m_handOver.composerLook = NoteLook::composerStart();
    showLook(m_handOver.composerLook);
}

void NoteComposer::restoreFromHandOver()
{
    // Setting equal text again would still move the cursor to the start and discard the undo
    // history.
    if (m_text->toPlainText() != m_handOver.composerText)
        m_text->setPlainText(m_handOver.composerText);
    showLook(m_handOver.composerLook);
}

void NoteComposer::showLook(const NoteLook &look)
{
    // A missing or unknown code keeps the size or colour the box has now, unlike NoteLook's own
    // getters, which fall back to the design values.
    m_text->setFont(noteFont(NoteCodes::textSize(look.sizeCode).value_or(m_text->font().pointSizeF())));
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Text, NoteCodes::colour(look.textColourCode).value_or(palette.color(QPalette::Text)));
    palette.setColor(QPalette::Base, NoteCodes::colour(look.backgroundCode).value_or(palette.color(QPalette::Base)));
    m_text->setPalette(palette);
}

void NoteComposer::insertStamp()
{
    Clipboard &clipboard = *m_context.platform.clipboard;
    // The stamp travels through the clipboard, so it replaces the text that was there.
    clipboard.setText(composerStamp(m_context.platform.clock->now()));
    TextBoxClipboard::paste(*m_text, clipboard);
}

void NoteComposer::nextSize()
{
    // From the start code "1" (12 points) the presses give "5", "4", "3", "2" and then "1" again.
    m_handOver.composerLook.sizeCode = NoteCodes::nextSizeCode(m_handOver.composerLook.sizeCode);
    showLook(m_handOver.composerLook);
}

void NoteComposer::nextTextColour()
{
    m_handOver.composerLook.textColourCode = NoteCodes::nextColourCode(m_handOver.composerLook.textColourCode);
    showLook(m_handOver.composerLook);
}

void NoteComposer::nextBackground()
{
    m_handOver.composerLook.backgroundCode = NoteCodes::nextColourCode(m_handOver.composerLook.backgroundCode);
    showLook(m_handOver.composerLook);
}

void NoteComposer::chooseFile()
{
    m_rememberedText = m_text->toPlainText();
    auto *chooser = new FileChooser(m_context.programDirectory, m_context.programDirectory, window());
    m_chooser = chooser;
    chooser->exec();
    // exec() runs a nested event loop in which the dialog can be destroyed, hence the test of
    // m_chooser before reading the result. A cancelled chooser gives the empty text, which also
    // drops a file attached earlier.
    m_attachedFile = m_chooser ? chooser->result() : QString();
    delete m_chooser.data();
    // C:/A/MEMO.TXT shows as "TXT". With no file the caption is blank until textBoxFocused() puts
    // the standard one back, so that call must come later.
    m_file->setText(m_attachedFile.right(3));
    m_text->setFocus();
    textBoxFocused();
}

// What the text box does as it takes the focus back from the chooser.
void NoteComposer::textBoxFocused()
{
    if (m_attachedFile.isEmpty())
        m_file->setText(NoteTexts::choose.toString());
    // Restores the text once per use of the chooser; the reset keeps a later call from overwriting
    // newer typing.
    if (m_rememberedText) {
        m_text->setPlainText(*m_rememberedText);
        m_rememberedText.reset();
    }
}

void NoteComposer::closeFileChooser()
{
    // Rejecting ends the exec() that chooseFile() is waiting in, which then carries on as after a
    // cancel and deletes the dialog.
    if (m_chooser)
        m_chooser->reject();
}

void NoteComposer::create()
{
    // Created and NoTextOrSlot both go on to reset(), the latter once its message is closed;
    // NotSaved returns before it, so look and file are kept too.
    switch (m_desk.createNote(m_text->toPlainText(), m_handOver.composerLook, m_attachedFile, this)) {
    case NoteCreation::Created:
        break;
    case NoteCreation::NoTextOrSlot:
        m_context.platform.dialogs->messageBox(this, NoteTexts::noTextOrSlot.toString(), MessageBoxStyle::Ok,
                                               NoteTexts::programTitle.toString());
        break;
    case NoteCreation::NotSaved:
        // What she wrote stays in the composer.
        return;
    }
    reset();
}

// Goes further than initialise(), which restores only the look: the text and the attached file are
// dropped as well.
void NoteComposer::reset()
{
    m_attachedFile.clear();
    m_file->setText(NoteTexts::choose.toString());
    m_handOver.composerLook = NoteLook::composerStart();
    showLook(m_handOver.composerLook);
    m_text->clear();
    m_handOver.composerText.clear();
}
