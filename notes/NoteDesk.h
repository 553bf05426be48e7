#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class NoteEditor;
class NoteHandOver;
class NoteLayer;
class NoteWindow;
class QWidget;
struct AppContext;
struct NoteLook;

enum class NoteCreation { Created, NoTextOrSlot, NotSaved };

// The five note windows and their one editor: reopening the notes at start-up, creating a note in the first
// free slot, and closing everything when the program ends.
class NoteDesk : public QObject {
    Q_OBJECT
public:
    // `mainWindow` is brought forward when a note is deleted.
    NoteDesk(AppContext &context, NoteHandOver &handOver, QWidget &mainWindow);
    ~NoteDesk() override;

    // Reopens, in slot order, the notes that were in use at the last exit.
    void openStartupNotes();
    // Creates a note of `text` in the first free slot and opens it. Nothing is created when the text is empty,
    // every slot is in use, or the text could not be saved (the user is told why, above `dialogParent`).
    NoteCreation createNote(const QString &text, const NoteLook &look, const QString &attachedFile,
                            QWidget *dialogParent);
    // Closes the editor without saving it, then each note, which saves its state.
    void closeAll();
    // Applies the "notes on top" service setting to the open notes.
    void applyNotesOnTop();
    // Another program has changed the text file of `slot`: its open note shows what the file holds now.
    void followText(int slot);
    // Another program has changed the in-use flags in the settings file: a slot set in use opens its note, a slot
    // set free closes its note without handing its text to the composer. Nothing happens before start-up has
    // opened the notes.
    void followInUse();

    NoteWindow *noteWindow(int slot) const;
    // Made with the first note window: its text box is the first text she would otherwise lay out before her
    // first frame.
    NoteEditor &editor();

private:
    void openNote(int slot);

    AppContext &m_context;
    NoteHandOver &m_handOver;
    QWidget &m_mainWindow;
    std::unique_ptr<NoteLayer> m_layer;
    std::unique_ptr<NoteEditor> m_editor;
    std::array<QPointer<NoteWindow>, 5> m_windows;
    bool m_following = false;
};
