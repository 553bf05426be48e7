/*
 * Paints a month grid and turns clicks into day numbers. The owner hands in the month with its
 * bold days, the marks and the ring separately, and each setter just stores its value and
 * schedules a repaint. paintEvent then draws the weekday row, the cells and the ring from that
 * state, while cellRect gives painting and hit testing the same geometry.
 */
#include "CalendarGridView.h"

#include "ScheduleTexts.h"
#include "platform/forms/Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QSize cellSize = Twips::toPixels(QSize(390, 315));
// The ring sits 4 twips right of and 4 twips above the cell's corner.
constexpr double ringOffset = 4.0 / Twips::perPixel;

// Used for the weekday row and the day numbers alike, so a heading and the numbers below it agree.
QColor columnColour(int column)
{
    if (column == 0)
        return Qt::red;
    if (column == CalendarMonth::columns - 1)
        return Qt::blue;
    return Qt::black;
}

} // namespace

CalendarGridView::CalendarGridView(QWidget *parent)
    : QWidget(parent)
    , m_month({ 2000, 1 })
{
    setFixedSize(sizeHint());
}

QSize CalendarGridView::sizeHint() const
{
    return { cellSize.width() * CalendarMonth::columns, cellSize.height() * (CalendarMonth::rows + 1) };
}

QRect CalendarGridView::cellRect(int cell) const
{
    // Row 0 holds the weekdays, so day cells start at row 1: cell 8 lands in row 2, column 1.
    const int row = cell / CalendarMonth::columns + 1;
    const int column = cell % CalendarMonth::columns;
    return { QPoint(column * cellSize.width(), row * cellSize.height()), cellSize };
}

void CalendarGridView::setMonth(const CalendarMonth &month, std::bitset<32> daysWithText)
{
    m_month = month;
    m_daysWithText = daysWithText;
    update();
}

void CalendarGridView::setMarks(const MonthMarks &marks)
{
    m_marks = marks;
    update();
}

void CalendarGridView::setRing(std::optional<int> cell)
{
    m_ringCell = cell;
    update();
}

void CalendarGridView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font = painter.font();
    for (int column = 0; column < CalendarMonth::columns; ++column) {
        painter.setPen(columnColour(column));
        painter.drawText(QRect(QPoint(column * cellSize.width(), 0), cellSize), Qt::AlignCenter,
                         ScheduleTexts::weekdays.mid(column, 1));
    }
    for (int cell = 0; cell < CalendarMonth::cellCount; ++cell)
        paintCell(painter, cell);

    // Drawn last so that no cell's white fill covers the ring, whose box is shifted past its
    // cell's edge.
    if (m_ringCell) {
        QFont ringFont = font;
        ringFont.setPixelSize(cellSize.height() + 4);
        painter.setFont(ringFont);
        painter.setPen(QColor(255, 0, 255));
        const QRectF ring = QRectF(cellRect(*m_ringCell)).translated(ringOffset, -ringOffset);
        painter.drawText(ring, Qt::AlignCenter, ScheduleTexts::openCircle);
    }
}

void CalendarGridView::paintCell(QPainter &painter, int cell) const
{
    const QRect rect = cellRect(cell);
    // Leaving out the last pixel column and row lets the background show through as grid lines.
    painter.fillRect(rect.adjusted(0, 0, -1, -1), Qt::white);
    const std::optional<int> day = m_month.dayAt(cell);
    if (!day)
        return;

    // The mark fills the cell behind the number, so even a small cell shows its symbol and colour.
    const DayMark mark = m_marks.mark(*day);
    if (mark.shown) {
        QFont markFont = this->font();
        markFont.setPixelSize(rect.width());
        painter.setFont(markFont);
        painter.setPen(mark.colour);
        painter.drawText(rect, Qt::AlignCenter, mark.symbol);
    }

    QFont font = this->font();
    // The bit index is the day number itself, 1 to 31; bit 0 is not tested here.
    font.setBold(m_daysWithText.test(*day));
    painter.setFont(font);
    painter.setPen(columnColour(cell % CalendarMonth::columns));
    painter.drawText(rect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_month.caption(cell));
}

void CalendarGridView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Cells do not overlap, so the first hit settles the click; a blank cell reports nothing.
    for (int cell = 0; cell < CalendarMonth::cellCount; ++cell) {
        if (cellRect(cell).contains(event->position().toPoint())) {
            if (const std::optional<int> day = m_month.dayAt(cell))
                emit dayClicked(*day);
            return;
        }
    }
}
