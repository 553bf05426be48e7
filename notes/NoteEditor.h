#pragma once

#include <QWidget>

#include <array>

class NoteHandOver;
class PictureButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;
struct AppContext;

enum class EditorTool { Copy, Paste, Cut, CopyAll };
// Whether the text given to the editor is its file's whole text, or the part a note reads of a longer file.
enum class TextExtent { Whole, Cut };

// `MOVE_EDIT`, the one editor of note texts. A note window fills it and shows it; "更新" writes the text into
// the slot's file and hands it back through the hand-over record, any other way of closing hands back nothing.
class NoteEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int toolBarHeight = 34;

    // With no saved place, it opens in the middle of the monitor `herWindow` is on.
    NoteEditor(AppContext &context, NoteHandOver &handOver, const QWidget &herWindow);

    // Shows the editor for `slot` at the slot's saved place; any hand-back still waiting is dropped. "更新" keeps
    // a file that no longer holds `text` (another program wrote it meanwhile) as a conflict copy.
    void openFor(int slot, const QString &bellValue, const QString &fileValue, const QString &text,
                 TextExtent extent = TextExtent::Whole);
    void closeIfOpen();
    bool isOpenFor(int slot) const { return isVisible() && m_slot == slot; }
    int slot() const { return m_slot; }

    QPlainTextEdit *textBox() const { return m_text; }
    QLabel *bellLabel() const { return m_bellValue; }
    QLabel *fileLabel() const { return m_fileValue; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *cancelButton() const { return m_cancel; }
    PictureButton *toolButton(EditorTool tool) const { return m_tools.at(static_cast<size_t>(tool)); }

signals:
    // "更新" has written the text of `slot` and closed the editor.
    void updated(int slot);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Escape is the cancel button.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildToolBar();
    void placeAtSavedPlace();
    void saveText();

    AppContext &m_context;
    NoteHandOver &m_handOver;
    const QWidget &m_herWindow;
    int m_slot = 0;
    QString m_basedOn;
    bool m_closingWithUpdate = false;
    QWidget *m_toolBar = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_bellValue = nullptr;
    QLabel *m_fileValue = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_cancel = nullptr;
    std::array<PictureButton *, 4> m_tools {};
};
