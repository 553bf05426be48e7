/*
 * Turns the slot numbers of the notes into windows and keeps the in-use flags, the stored settings
 * and the screen in step. Creation, start-up and outside changes each set the slot's flag in the
 * hand-over record before openNote builds the window, and the windows share one editor made on
 * first need. followInUse stays idle until openStartupNotes has run.
 */
#include "NoteDesk.h"

#include "NoteEditor.h"
#include "NoteHandOver.h"
#include "NoteLayer.h"
#include "NoteStore.h"
#include "NoteWindow.h"
#include "core/AppContext.h"
#include "core/SaveFailureNotice.h"
#include "platform/ports/Platform.h"

NoteDesk::NoteDesk(AppContext &context, NoteHandOver &handOver, QWidget &mainWindow)
    : m_context(context)
    , m_handOver(handOver)
    , m_mainWindow(mainWindow)
    , m_layer(std::make_unique<NoteLayer>(mainWindow, context.service))
{
}

NoteDesk::~NoteDesk()
{
    // Windows closing from here on need no layer.
    m_layer.reset();
    // A window already deleted on closing reads as null here, and deleting null does nothing. The
    // editor is a member and so outlives this loop; the windows were given a reference to it.
    for (QPointer<NoteWindow> &window : m_windows)
        delete window.data();
}

NoteEditor &NoteDesk::editor()
{
    if (!m_editor) {
        m_editor = std::make_unique<NoteEditor>(m_context, m_handOver, m_mainWindow);
        // After "更新" the note of the edited slot comes forward, which takes the text back.
        connect(m_editor.get(), &NoteEditor::updated, this, [this](int slot) {
            if (NoteWindow *window = noteWindow(slot)) {
                window->raise();
                window->activateWindow();
            }
        });
    }
    return *m_editor;
}

void NoteDesk::openStartupNotes()
{
    m_following = true;
    m_handOver.composerLook = NoteLook::composerStart();
    const NoteStore store(m_context.settings, *m_context.platform.files, m_context.programDirectory);
    for (int slot = 1; slot <= noteSlotCount; ++slot) {
        m_handOver.setInUse(slot, store.readInUse(slot));
        if (m_handOver.inUse(slot))
            openNote(slot);
    }
}

NoteCreation NoteDesk::createNote(const QString &text, const NoteLook &look, const QString &attachedFile,
                                  QWidget *dialogParent)
{
    const std::optional<int> slot = text.isEmpty() ? std::nullopt : m_handOver.findFreeSlot();
    if (!slot)
        return NoteCreation::NoTextOrSlot;
    const NoteStore store(m_context.settings, *m_context.platform.files, m_context.programDirectory);
    // The text goes to its file before the flag is set, so a failed write leaves the slot free and
    // nothing has to be undone. With slots 1 and 3 in use the text goes to slot 2.
    if (const SaveResult saved = store.writeText(*slot, text); !saved.ok()) {
        SaveFailureNotice::show(*m_context.platform.dialogs, dialogParent, store.textFilePath(*slot), saved);
        return NoteCreation::NotSaved;
    }
    m_handOver.setInUse(*slot, true);
    store.writeNoteSettings(*slot, look, attachedFile);
    openNote(*slot);
    return NoteCreation::Created;
}

void NoteDesk::openNote(int slot)
{
    // Slot 1 is index 0, and at() throws for a slot outside 1 to 5.
    QPointer<NoteWindow> &window = m_windows.at(static_cast<size_t>(slot - 1));
    // A deleted note's window may still wait for its deletion; it is closed already.
    if (window && m_handOver.windowOpen(slot))
        return;
    window = new NoteWindow(m_context, m_handOver, editor(), m_mainWindow, slot);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

void NoteDesk::closeAll()
{
    if (m_editor)
        m_editor->closeIfOpen();
    for (QPointer<NoteWindow> &window : m_windows) {
        if (window)
            window->close();
    }
}

void NoteDesk::applyNotesOnTop()
{
    for (QPointer<NoteWindow> &window : m_windows) {
        if (window)
            window->applyNotesOnTop();
    }
    m_layer->applyNotesOnTop();
}

void NoteDesk::followText(int slot)
{
    NoteWindow *window = noteWindow(slot);
    // A closed window can stay in the array until it is deleted, so the pointer alone does not
    // prove that the note is open.
    if (!window || !m_handOver.windowOpen(slot))
        return;
    const NoteStore store(m_context.settings, *m_context.platform.files, m_context.programDirectory);
    window->showArrivedText(store.readText(slot));
}

void NoteDesk::followInUse()
{
    if (!m_following)
        return;
    const NoteStore store(m_context.settings, *m_context.platform.files, m_context.programDirectory);
    for (int slot = 1; slot <= noteSlotCount; ++slot) {
        const bool inUse = store.readInUse(slot);
        // A flag the record already agrees with, such as one createNote has just stored, must not
        // open or close anything.
        if (inUse == m_handOver.inUse(slot))
            continue;
        m_handOver.setInUse(slot, inUse);
        if (inUse)
            openNote(slot);
        else if (NoteWindow *window = noteWindow(slot))
            window->close();
    }
}

NoteWindow *NoteDesk::noteWindow(int slot) const
{
    if (!NoteHandOver::isSlot(slot))
        return nullptr;
    return m_windows.at(static_cast<size_t>(slot - 1)).data();
}
