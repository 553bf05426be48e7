#pragma once

#include <QPixmap>
#include <QWidget>

#include <optional>

enum class MenuItem { Cancel, Accessories, Launcher, Cd, Storage, Management };

// The item under a press at y twips from the menu's top: strictly between its two bounds, nothing on a bound.
std::optional<MenuItem> menuItemAt(int yTwips);
// Top of the highlight bar, in pixels, while the pointer hovers at y twips; nothing outside every item.
std::optional<int> highlightTopAt(int yTwips);

// The six-item menu over the character: one label whose caption wraps into the six rows, on the same cell as the
// character picture, with a bar that follows the pointer.
class PullDownMenu : public QWidget {
    Q_OBJECT
public:
    static const QString caption;

    explicit PullDownMenu(QWidget *parent);

    void setBackground(const QPixmap &cell);
    int highlightTop() const { return m_highlightTop; }

signals:
    void picked(MenuItem item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap m_background;
    int m_highlightTop = 2;
};
