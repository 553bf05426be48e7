#pragma once

#include <QToolButton>

// A button of the mark palette: its symbol in its colour, framed while chosen, and shifted right and down while
// the mouse button holds it.
class PaletteButton : public QToolButton {
public:
    PaletteButton(const QString &symbol, const QColor &colour, QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_shifted = false;
};
