/*
 * Paints a month as a weekday row above 42 day cells and turns clicks and keys into dayClicked.
 * Its owner pushes in the month, marks, counts of other events and the ring; each setter stores
 * its value and schedules a repaint, and painting, day names and the accessible items all read
 * that state. A click does not move the ring: whoever receives the signal calls setRing(). The
 * keyboard cursor follows the ring until an arrow key gives it a day of its own.
 */
#include "CalendarGridView.h"

#include "ScheduleTexts.h"
#include "platform/forms/Twips.h"

#include "CalendarGridAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QSize cellSize = Twips::toPixels(QSize(390, 315));
// The ring sits 4 twips right of and 4 twips above the cell's corner.
constexpr double ringOffset = 4.0 / Twips::perPixel;
// Everyone else's events: orange, a colour none of her marks, numbers or the ring use.
const QColor othersColour(255, 128, 0);
constexpr int othersCornerSize = 8;

QColor columnColour(int column)
{
    if (column == 0)
        return Qt::red;
    if (column == CalendarMonth::columns - 1)
        return Qt::blue;
    return Qt::black;
}

} // namespace

// A CalendarMonth cannot be made without a month, so the grid stands on January 2000 until
// setMonth() is called.
CalendarGridView::CalendarGridView(QWidget *parent)
    : QWidget(parent)
    , m_month({ 2000, 1 })
{
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    // Done in the constructor so that the factory is in place before Qt is asked for this grid's
    // interface.
    CalendarGridAccessible::install();
}

QSize CalendarGridView::sizeHint() const
{
    return { cellSize.width() * CalendarMonth::columns, cellSize.height() * (CalendarMonth::rows + 1) };
}

QRect CalendarGridView::cellRect(int cell) const
{
    // Row 0 of the widget holds the weekdays, hence the + 1: cell 10 lies in row 10 / 7 + 1 = 2,
    // column 10 % 7 = 3.
    const int row = cell / CalendarMonth::columns + 1;
    const int column = cell % CalendarMonth::columns;
    return { QPoint(column * cellSize.width(), row * cellSize.height()), cellSize };
}

QString CalendarGridView::dayName(int day) const
{
    const YearMonth shown = m_month.yearMonth();
    const int column = m_month.cellOfDay(day) % CalendarMonth::columns;
    QString name = QStringLiteral("%1月%2日 ").arg(shown.month).arg(day) + ScheduleTexts::weekdays.mid(column, 1)
        + QStringLiteral("曜日");
    if (m_daysWithText.test(day))
        name += QStringLiteral(" 予定あり");
    if (const DayMark mark = m_marks.mark(day); mark.shown)
        name += u' ' + mark.symbol;
    if (m_others[day] > 0)
        name += QStringLiteral(" 他の予定 %1件").arg(m_others[day]);
    return name;
}

int CalendarGridView::cursorDay() const
{
    // The day reached by arrow keys comes first, then the ringed day, then day 1. setMonth()
    // leaves the ring alone, so the ring may briefly stand on a cell with no day, and value_or()
    // covers that.
    if (m_cursorDay && *m_cursorDay <= m_month.days())
        return *m_cursorDay;
    if (m_ringCell)
        return m_month.dayAt(*m_ringCell).value_or(1);
    return 1;
}

void CalendarGridView::setMonth(const CalendarMonth &month, std::bitset<32> daysWithText)
{
    // A cursor day from the old month would point at an unrelated day in the new one.
    m_cursorDay.reset();
    m_month = month;
    m_daysWithText = daysWithText;
    update();
}

void CalendarGridView::setMarks(const MonthMarks &marks)
{
    m_marks = marks;
    update();
}

void CalendarGridView::setOthers(const OtherCounts &counts)
{
    m_others = counts;
    update();
}

QPolygon CalendarGridView::othersCorner(int cell) const
{
    // Shrunk by the same pixel as the white fill in paintCell(), so the triangle stays inside the
    // cell's white area.
    const QRect rect = cellRect(cell).adjusted(0, 0, -1, -1);
    return QPolygon({ rect.topRight() - QPoint(othersCornerSize, 0), rect.topRight(),
                      rect.topRight() + QPoint(0, othersCornerSize) });
}

void CalendarGridView::setRing(std::optional<int> cell)
{
    m_ringCell = cell;
    m_cursorDay.reset();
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

    // The ring is a text glyph taller than its cell. It is drawn after the cells, since the white
    // fill of a neighbour would otherwise cut off what sticks out.
    if (m_ringCell) {
        QFont ringFont = font;
        ringFont.setPixelSize(cellSize.height() + 4);
        painter.setFont(ringFont);
        painter.setPen(QColor(255, 0, 255));
        const QRectF ring = QRectF(cellRect(*m_ringCell)).translated(ringOffset, -ringOffset);
        painter.drawText(ring, Qt::AlignCenter, ScheduleTexts::openCircle);
    }
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // drawRect() with a one-pixel pen covers one pixel more than the rectangle's size, so
        // taking off 2 ends the dotted frame on the last white pixel.
        painter.drawRect(cellRect(m_month.cellOfDay(cursorDay())).adjusted(0, 0, -2, -2));
    }
}

void CalendarGridView::paintCell(QPainter &painter, int cell) const
{
    const QRect rect = cellRect(cell);
    // The unfilled last column and row of pixels let the background through as grid lines.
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
    // Drawn over her mark's corner, so both show.
    if (m_others[*day] > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(othersColour);
        painter.drawPolygon(othersCorner(cell));
        // paintEvent() draws the focus frame with this same painter, and drawRect() would fill it
        // orange if the brush stayed set.
        painter.setBrush(Qt::NoBrush);
    }

    QFont font = this->font();
    font.setBold(m_daysWithText.test(*day));
    painter.setFont(font);
    // This also ends the NoPen left by the corner above, under which the number would not appear.
    painter.setPen(columnColour(cell % CalendarMonth::columns));
    painter.drawText(rect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_month.caption(cell));
}

void CalendarGridView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        moveCursor(-1);
        break;
    case Qt::Key_Right:
        moveCursor(1);
        break;
    case Qt::Key_Up:
        moveCursor(-CalendarMonth::columns);
        break;
    case Qt::Key_Down:
        moveCursor(CalendarMonth::columns);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit dayClicked(cursorDay());
        break;
    default:
        // The base class ignores the key, so it travels on to the parent; the calendar window's
        // Escape relies on this.
        QWidget::keyPressEvent(event);
    }
}

// The cursor stays within the month's days.
void CalendarGridView::moveCursor(int cells)
{
    // A move that leaves the month is dropped, not shortened: Down from day 28 of a 30-day month
    // gives 35, and the cursor stays on 28.
    const int day = cursorDay() + cells;
    if (day < 1 || day > m_month.days())
        return;
    m_cursorDay = day;
    update();
    announceCursor();
}

void CalendarGridView::announceCursor()
{
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(cursorDay() - 1);
    QAccessible::updateAccessibility(&focus);
}

void CalendarGridView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
    announceCursor();
}

void CalendarGridView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void CalendarGridView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Presses on the weekday row or on a blank cell report nothing.
    for (int cell = 0; cell < CalendarMonth::cellCount; ++cell) {
        if (cellRect(cell).contains(event->position().toPoint())) {
            if (const std::optional<int> day = m_month.dayAt(cell))
                emit dayClicked(*day);
            return;
        }
    }
}
