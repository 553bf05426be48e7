#pragma once

#include "CalendarMonth.h"
#include "MonthMarks.h"

#include <QWidget>

#include <array>
#include <bitset>
#include <optional>

// The weekday row and the 6 × 7 day cells of one month: day numbers (bold for days with a text, Sunday red,
// Saturday blue), each day's mark, a small corner of its own on the days that have everyone else's events, and the
// selection ring. A click on a day of the month reports it; from the
// keyboard, the arrow keys move a dotted cursor over the days and Space or Return reports the day under it. A screen
// reader finds each day as an item of the grid, named with its date, weekday, text and mark.
class CalendarGridView : public QWidget {
    Q_OBJECT
public:
    explicit CalendarGridView(QWidget *parent);

    void setMonth(const CalendarMonth &month, std::bitset<32> daysWithText);
    void setMarks(const MonthMarks &marks);
    // How many of everyone else's events each day of the month has, by day number.
    using OtherCounts = std::array<int, 32>;
    void setOthers(const OtherCounts &counts);
    const MonthMarks &marks() const { return m_marks; }
    void setRing(std::optional<int> cell);

    std::optional<int> ringCell() const { return m_ringCell; }
    bool isBold(int day) const { return m_daysWithText.test(day); }
    // The corner marking a day with everyone else's events: the triangle under the cell's top right corner.
    QPolygon othersCorner(int cell) const;
    // Where a cell is drawn, for tests that click on a day.
    QRect cellRect(int cell) const;
    const CalendarMonth &month() const { return m_month; }
    // What a screen reader says of a day: "1月4日 月曜日 予定あり ★ 他の予定 2件".
    QString dayName(int day) const;
    // The day under the keyboard cursor: the ringed one until the arrow keys move it.
    int cursorDay() const;

    QSize sizeHint() const override;

signals:
    void dayClicked(int day);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void paintCell(QPainter &painter, int cell) const;
    void moveCursor(int cells);
    void announceCursor();

    CalendarMonth m_month;
    std::bitset<32> m_daysWithText;
    MonthMarks m_marks;
    OtherCounts m_others {};
    std::optional<int> m_ringCell;
    std::optional<int> m_cursorDay;
};
