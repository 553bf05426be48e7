#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <utility>

// The picture that shows her current cell. It reports the mouse gestures made on it and takes files dropped
// from a file manager.
class CharacterPicture : public QWidget {
    Q_OBJECT
public:
    explicit CharacterPicture(QWidget *parent);

    void setCell(const QPixmap &cell);
    // Whether the picture has been painted on the screen at least once.
    bool painted() const { return m_painted; }
    // Decides, when a drag enters, whether a drop is welcome now.
    void setDropAcceptor(std::function<bool()> acceptor) { m_dropAcceptor = std::move(acceptor); }

signals:
    void buttonDown(Qt::MouseButton button);
    // Position in the picture's pixels; y <= 0 means at or above the top edge.
    void moved(QPoint position);
    void buttonUp(Qt::MouseButton button);
    void doubleClicked();
    void filesDropped(const QStringList &paths);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QRect changedAreaTo(const QPixmap &cell);

    static constexpr std::size_t keptChangedAreas = 16;
    QPixmap m_cell;
    std::map<std::pair<qint64, qint64>, QRect> m_changedAreas;
    bool m_painted = false;
    std::function<bool()> m_dropAcceptor;
};
