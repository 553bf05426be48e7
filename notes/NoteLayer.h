#pragma once

#include <QObject>

class QWidget;

// Watches her windows for the notes kept on top: while any window of hers other than the notes and the main window
// is shown (a dialog, a message box, the note editor, the calculator, the tarot table), notes must leave the top
// layer so that it stands above them; they return once the last such window has gone.
class NoteLayer : public QObject {
    Q_OBJECT
public:
    explicit NoteLayer(QWidget &mainWindow);
    ~NoteLayer() override;

    // Whether one of those windows is shown now.
    bool otherWindowShown() const { return m_otherWindowShown; }

signals:
    void otherWindowShownChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool countsAsOtherWindow(const QWidget &widget) const;

    QWidget &m_mainWindow;
    bool m_otherWindowShown = false;
};
