#pragma once

#include "NoteCodes.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <optional>

class NoteEditor;
class NoteHandOver;
class PictureButton;
class QLabel;
class QScrollArea;
struct AppContext;
struct NoteText;

// `MoveForm1` … `MoveForm5`: one sticky note on the desktop, the tab picture on the left and the text beside it.
// Borderless and exactly as large as its contents; it folds to its tab, rings its bell, and keeps a password.
class NoteWindow : public QWidget {
    Q_OBJECT
public:
    enum class Tab { Plain, Bell, RingingA, RingingB };

    static constexpr int tabWidth = 18; // pixels
    static constexpr int foldedHeight = 600; // twips
    static constexpr int bellFoldedWidth = 255; // twips
    static constexpr int bellCheckInterval = 1000;
    static constexpr int ringingInterval = 500;

    // `mainWindow` is brought forward when the note is deleted.
    NoteWindow(AppContext &context, NoteHandOver &handOver, NoteEditor &editor, QWidget &mainWindow, int slot);

    // Loads the slot and shows the note without activating it.
    void open();
    // Makes the note topmost or not, as the service settings now say.
    void applyNotesOnTop();
    // The text another program wrote into the note's file, sized as a new text is. A file that is empty, gone or
    // only begun by a file-sync tool leaves the note as it is.
    void showArrivedText(const NoteText &text);

    int slot() const { return m_slot; }
    QString text() const { return m_text; }
    Tab tab() const { return m_tab; }
    QString bellTime() const { return m_bellTime; }
    bool bellArmed() const { return m_bellArmed; }
    QString fold() const { return m_fold; }
    bool hasPassword() const { return !m_password.isEmpty(); }
    PictureButton *tabButton() const { return m_tabButton; }
    QLabel *textLabel() const { return m_label; }

    // The timer handlers, public so tests can drive them tick by tick.
    void bellCheck();
    void ringingTick();
    QTimer &bellTimer() { return m_bellTimer; }
    QTimer &ringingTimer() { return m_ringingTimer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void applyLook();
    void sizeOpen();
    void sizeFolded();
    void sizeBellFolded();
    void setTab(Tab tab);

    void pressForDrag(QPoint globalPosition);
    void followDrag(QPoint globalPosition);
    void endDrag();
    void tabPressed(Qt::MouseButton button);
    void tabReleased(Qt::MouseButton button);
    void takeEditedText();

    void showMenu();
    void bellDialog();
    void removeBell();
    void passwordDialog();
    void ring();
    void launchAttachedFile();
    void openEditor();
    void deleteNote();

    void message(QStringView text, QStringView title);

    AppContext &m_context;
    NoteHandOver &m_handOver;
    NoteEditor &m_editor;
    QWidget &m_mainWindow;
    const int m_slot;

    PictureButton *m_tabButton = nullptr;
    QLabel *m_label = nullptr;
    // Holds the label; it scrolls only when the note would be larger than the screen.
    QScrollArea *m_view = nullptr;
    QTimer m_bellTimer;
    QTimer m_ringingTimer;

    QString m_text;
    bool m_textCut = false; // m_text is the first part of a longer file
    Tab m_tab = Tab::Plain;
    // The bell the note rings; the one it saves stays behind when a date without a time is entered.
    QString m_bellTime;
    QString m_savedBellTime;
    bool m_bellArmed = true;
    bool m_ringing = false;
    NoteLook m_look;
    QString m_fold;
    QString m_attachedFile;
    QString m_password;
    QString m_bellSoundFile;
    QString m_windowsDirectory;

    bool m_tabPressRefused = false;
    // Where the left button went down, until a drag starts or the button comes up.
    std::optional<QPoint> m_pressPoint;
    std::optional<QPoint> m_dragOffset;
};
