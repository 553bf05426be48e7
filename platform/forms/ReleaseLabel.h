#pragma once

#include <QLabel>

// A label that reports which mouse button was released over it. Tab reaches it; Space or Return is the left
// button, the context-menu key or Shift+F10 the right one. It keeps a label's look, and a screen reader finds it as
// a button (a check box when it is a toggle) whose press action is the left button and whose menu action the right.
class ReleaseLabel : public QLabel {
    Q_OBJECT
public:
    explicit ReleaseLabel(QWidget *parent);

    // A toggle tells a screen reader whether it is on.
    void setCheckable(bool checkable);
    bool isCheckable() const { return m_checkable; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }

signals:
    void released(Qt::MouseButton button);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_checkable = false;
    bool m_checked = false;
};
