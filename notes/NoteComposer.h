#pragma once

#include <QFrame>
#include <QPointer>

#include <array>
#include <optional>

class FileChooser;
class NoteDesk;
class NoteHandOver;
class PictureButton;
class QPlainTextEdit;
class QPushButton;
struct AppContext;
struct NoteLook;

// The picture buttons of the composer, `Image18` … `Image25`, in their order on the tool row.
enum class ComposerButton { Date, Size, TextColour, Background, Copy, Paste, Cut, CutAll };

// The note-writing panel the main window shows in its side area: `txtEdit`, the picture buttons, the file button
// `Command3` and "付箋作成" (`Command1`). What is typed and the chosen look are the hand-over record's composer
// text and codes, which the next created note gets.
class NoteComposer : public QFrame {
    Q_OBJECT
public:
    // Where the main window places the frame: in its side area, partly above the client area's top.
    static constexpr QPoint placeInMainWindow { 121, -8 };
    static constexpr QSize frameSize { 330, 137 };

    NoteComposer(AppContext &context, NoteHandOver &handOver, NoteDesk &desk, QWidget *parent);

    // Start-up: codes "1", "1", "2", black text on white at 12 points.
    void initialise();
    // On each activation of the main window: the text and look of the hand-over record come back.
    void restoreFromHandOver();
    // The main window closes every other window when it exits, the chooser included.
    void closeFileChooser();

    QPlainTextEdit *textBox() const { return m_text; }
    QPushButton *createButton() const { return m_create; }
    QPushButton *fileButton() const { return m_file; }
    PictureButton *button(ComposerButton which) const { return m_buttons.at(static_cast<size_t>(which)); }
    const QString &attachedFile() const { return m_attachedFile; }

private:
    void buildButtons();
    void showLook(const NoteLook &look);
    void insertStamp();
    void nextSize();
    void nextTextColour();
    void nextBackground();
    void chooseFile();
    void textBoxFocused();
    void create();
    void reset();

    AppContext &m_context;
    NoteHandOver &m_handOver;
    NoteDesk &m_desk;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_create = nullptr;
    QPushButton *m_file = nullptr;
    std::array<PictureButton *, 8> m_buttons {};
    QPointer<FileChooser> m_chooser;
    QString m_attachedFile;
    // The text kept while the file chooser is open.
    std::optional<QString> m_rememberedText;
};
