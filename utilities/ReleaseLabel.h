#pragma once

#include <QLabel>

// A label that reports which mouse button was released over it.
class ReleaseLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void released(Qt::MouseButton button);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
