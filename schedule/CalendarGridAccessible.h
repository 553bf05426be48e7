#pragma once

#include <QAccessibleWidget>

#include <map>

class CalendarGridView;

// The calendar grid as a screen reader finds it: a list whose items are the days of the month on show, each named
// by the grid ("1月4日 月曜日 予定あり ★"), placed on its cell and focused under the keyboard cursor.
class CalendarGridAccessible final : public QAccessibleWidget {
public:
    explicit CalendarGridAccessible(CalendarGridView *grid);
    ~CalendarGridAccessible() override;

    // Makes Qt ask this class for every calendar grid; once.
    static void install();

    // The month on show, "2024年4月".
    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    CalendarGridView *grid() const;

    // The day items made so far, by day; Qt owns them once registered.
    mutable std::map<int, QAccessible::Id> m_days;
};
