#pragma once

#include "CalendarMonth.h"
#include "MonthMarks.h"

#include <QWidget>

#include <bitset>
#include <optional>

// The weekday row and the 6 × 7 day cells of one month: day numbers (bold for days with a text, Sunday red,
// Saturday blue), each day's mark and the selection ring. A click on a day of the month reports it.
class CalendarGridView : public QWidget {
    Q_OBJECT
public:
    explicit CalendarGridView(QWidget *parent);

    void setMonth(const CalendarMonth &month, std::bitset<32> daysWithText);
    void setMarks(const MonthMarks &marks);
    const MonthMarks &marks() const { return m_marks; }
    void setRing(std::optional<int> cell);

    std::optional<int> ringCell() const { return m_ringCell; }
    bool isBold(int day) const { return m_daysWithText.test(day); }
    // Where a cell is drawn, for tests that click on a day.
    QRect cellRect(int cell) const;

    QSize sizeHint() const override;

signals:
    void dayClicked(int day);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintCell(QPainter &painter, int cell) const;

    CalendarMonth m_month;
    std::bitset<32> m_daysWithText;
    MonthMarks m_marks;
    std::optional<int> m_ringCell;
};
