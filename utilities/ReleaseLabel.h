#pragma once

#include <QLabel>

// A label that reports which mouse button was released over it. Tab reaches it; Space or Return is the left
// button, the context-menu key or Shift+F10 the right one.
class ReleaseLabel : public QLabel {
    Q_OBJECT
public:
    explicit ReleaseLabel(QWidget *parent);

signals:
    void released(Qt::MouseButton button);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
