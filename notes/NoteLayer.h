#pragma once

#include <QObject>

class ServiceSettings;
class QWidget;

// The layer of the notes kept on top. They stay above other programs' windows at all times, and every window of hers
// other than the notes and the main window (a dialog, a message box, the note editor, the calendar, a notice) joins
// them in the top layer while it is shown, so that, opened after them, it stands above them.
class NoteLayer : public QObject {
    Q_OBJECT
public:
    NoteLayer(QWidget &mainWindow, const ServiceSettings &settings);
    ~NoteLayer() override;

    // "付箋を常に上に" was changed: the windows shown now follow it.
    void applyNotesOnTop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool countsAsOtherWindow(const QWidget &widget) const;
    void placeInLayer(QWidget &window) const;

    QWidget &m_mainWindow;
    const ServiceSettings &m_settings;
};
