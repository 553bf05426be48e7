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
    { 0, 550, MenuItem::Cancel, 2 },  { 550, 800, MenuItem::Accessories, 20 }, { 800, 1050, MenuItem::Launcher, 38 },
    { 1050, 1350, MenuItem::Cd, 56 }, { 1350, 1650, MenuItem::Storage, 74 },   { 1650, 2000, MenuItem::Management, 92 },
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

// The caption wraps into one item a row: after a half-width space (which is dropped) or after a run of
// full-width spaces (which stay at the row's end), as the label's width wraps it.
QStringList menuRowsOf(const QString &text)
{
    QStringList rows(QString {});
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ') {
            rows << QString();
            continue;
        }
        rows.last() += c;
        const bool runOfWideSpacesEnds = c == u'\u3000' && (i + 1 == text.size() || text[i + 1] != u'\u3000');
        if (runOfWideSpacesEnds && i + 1 < text.size())
            rows << QString();
    }
    return rows;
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

// Closed, the menu lies out of her window's sight: it is painted with the cell kept here when it is moved in.
void PullDownMenu::setBackground(const QPixmap &cell)
{
    m_background = cell;
    if (!visibleRegion().isEmpty())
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
    const QStringList rows = menuRowsOf(caption);
    for (int i = 0; i < rows.size(); ++i) {
        const QRect row(4, textTop + i * rowHeight, width() - 4, rowHeight);
        // A white halo keeps the rows readable over her picture.
        painter.setPen(Qt::white);
        for (const QPoint offset : { QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1) })
            painter.drawText(row.translated(offset), Qt::AlignVCenter, rows[i]);
        painter.setPen(Qt::black);
        painter.drawText(row, Qt::AlignVCenter, rows[i]);
    }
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
