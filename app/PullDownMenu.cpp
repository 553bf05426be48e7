#include "PullDownMenu.h"

#include "platform/forms/Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

struct MenuRow {
    int fromTwips;
    int toTwips;
    MenuItem item;
    int highlightTop;
};

constexpr MenuRow menuRows[] = {
    { 0, 550, MenuItem::Cancel, 2 },         { 550, 800, MenuItem::Accessories, 20 },
    { 800, 1050, MenuItem::Launcher, 38 },   { 1050, 1350, MenuItem::Cd, 56 },
    { 1350, 1650, MenuItem::Storage, 74 },   { 1650, 2000, MenuItem::Management, 92 },
};

// The cancel row lights up only in its lower part, next to the first item.
constexpr int cancelHighlightFromTwips = 400;
constexpr int rowHeight = 18;
constexpr int textTop = 2;

const MenuRow *rowAt(int yTwips)
{
    for (const MenuRow &row : menuRows) {
        if (yTwips > row.fromTwips && yTwips < row.toTwips)
            return &row;
    }
    return nullptr;
}

} // namespace

const QString PullDownMenu::caption = QStringLiteral("＿＿＿＿_ｷｬﾝｾﾙ 1_ｱｸｾｻﾘｰ 2_ﾗﾝﾁｬｰ 3_CD　　4_保管　5_管理");

std::optional<MenuItem> menuItemAt(int yTwips)
{
    if (const MenuRow *row = rowAt(yTwips))
        return row->item;
    return std::nullopt;
}

std::optional<int> highlightTopAt(int yTwips)
{
    const MenuRow *row = rowAt(yTwips);
    if (!row || (row->item == MenuItem::Cancel && yTwips < cancelHighlightFromTwips))
        return std::nullopt;
    return row->highlightTop;
}

PullDownMenu::PullDownMenu(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
}

void PullDownMenu::setBackground(const QPixmap &cell)
{
    m_background = cell;
    update();
}

void PullDownMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    painter.fillRect(0, m_highlightTop, width(), rowHeight, QColor(255, 255, 160, 170));
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The caption wraps at its half-width spaces, one item a row.
    const QStringList rows = caption.split(u' ');
    for (int i = 0; i < rows.size(); ++i)
        painter.drawText(QRect(4, textTop + i * rowHeight, width() - 4, rowHeight), Qt::AlignVCenter, rows[i]);
}

void PullDownMenu::mousePressEvent(QMouseEvent *event)
{
    const std::optional<MenuItem> item = menuItemAt(Twips::fromPixels(event->position().toPoint().y()));
    if (item)
        emit picked(*item);
}

void PullDownMenu::mouseMoveEvent(QMouseEvent *event)
{
    const std::optional<int> top = highlightTopAt(Twips::fromPixels(event->position().toPoint().y()));
    if (top && *top != m_highlightTop) {
        m_highlightTop = *top;
        update();
    }
}
