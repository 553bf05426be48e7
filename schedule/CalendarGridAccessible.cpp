/*
 * Presents the calendar grid to screen readers as a list with one item per day of the month. The
 * factory wraps a grid widget in the list interface; the list makes day items on demand, registers
 * them with Qt and keeps their ids by day number. An item holds a day number, not a date, and asks
 * the grid afresh for its name, place and state, so the same items go on serving after the month
 * changes.
 */
#include "CalendarGridAccessible.h"

#include "CalendarGridView.h"

#include <QPointer>

namespace {

// A day of the grid: its press action opens the day, as a click on it does.
class DayItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    DayItem(CalendarGridView *grid, int day)
        : m_grid(grid)
        , m_day(day)
    {
    }

    // The item for day 31 outlives a change to a 30-day month: it turns invalid, and valid again
    // once a month of 31 days is shown. The guarded pointer becomes null when the grid is
    // destroyed.
    bool isValid() const override { return m_grid && m_day <= m_grid->month().days(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && isValid() ? m_grid->dayName(m_day) : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect cell = m_grid->cellRect(m_grid->month().cellOfDay(m_day));
        return { m_grid->mapToGlobal(cell.topLeft()), cell.size() };
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.focusable = true;
        state.selectable = true;
        state.invisible = !m_grid->isVisible();
        state.focused = m_grid->hasFocus() && m_grid->cursorDay() == m_day;
        const std::optional<int> ring = m_grid->ringCell();
        // The ring is kept as a cell, so it is turned into a day first. A ring on a cell outside
        // the month gives an empty optional, which equals no day number.
        state.selected = ring && m_grid->month().dayAt(*ring) == m_day;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return isValid() ? QStringList { pressAction() } : QStringList(); }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && isValid())
            emit m_grid->dayClicked(m_day);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<CalendarGridView> m_grid;
    int m_day;
};

QAccessibleInterface *gridFactory(const QString &className, QObject *object)
{
    // The name and widget tests are what make the static cast below valid. Returning null lets Qt
    // try other factories.
    if (className == QLatin1StringView("CalendarGridView") && object && object->isWidgetType())
        return new CalendarGridAccessible(static_cast<CalendarGridView *>(object));
    return nullptr;
}

} // namespace

CalendarGridAccessible::CalendarGridAccessible(CalendarGridView *grid)
    : QAccessibleWidget(grid, QAccessible::List)
{
}

CalendarGridAccessible::~CalendarGridAccessible()
{
    // The items report no QObject, so Qt cannot tie their lifetime to the grid; they have to be
    // released by id here.
    for (const auto &[day, id] : m_days)
        QAccessible::deleteAccessibleInterface(id);
}

void CalendarGridAccessible::install()
{
    // The initialiser of a local static runs once, so many grids still install one factory.
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

CalendarGridView *CalendarGridAccessible::grid() const
{
    return static_cast<CalendarGridView *>(widget());
}

QString CalendarGridAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name)
        return QAccessibleWidget::text(kind);
    const YearMonth shown = grid()->month().yearMonth();
    return QStringLiteral("%1年%2月").arg(shown.year).arg(shown.month);
}

int CalendarGridAccessible::childCount() const
{
    return grid()->month().days();
}

QAccessibleInterface *CalendarGridAccessible::child(int index) const
{
    const int day = index + 1;
    if (index < 0 || day > childCount())
        return nullptr;
    // An item is registered on first request and looked up by id afterwards. Asking twice for a
    // day gives the same object, which the pointer comparison in indexOfChild() needs.
    auto made = m_days.find(day);
    if (made == m_days.end())
        made = m_days.emplace(day, QAccessible::registerAccessibleInterface(new DayItem(grid(), day))).first;
    return QAccessible::accessibleInterface(made->second);
}

int CalendarGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (const auto &[day, id] : m_days) {
        // The item for day 31 has index 30 in a long month and -1 while the month has 30 days.
        if (QAccessible::accessibleInterface(id) == child)
            return day <= childCount() ? day - 1 : -1;
    }
    return -1;
}

QAccessibleInterface *CalendarGridAccessible::childAt(int x, int y) const
{
    // Qt passes screen coordinates, while the cells are in the grid's own. The weekday row and the
    // blank cells match no day and give null.
    const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
    for (int day = 1; day <= childCount(); ++day) {
        if (grid()->cellRect(grid()->month().cellOfDay(day)).contains(local))
            return child(day - 1);
    }
    return nullptr;
}

QAccessibleInterface *CalendarGridAccessible::focusChild() const
{
    // Days count from 1 and children from 0.
    return grid()->hasFocus() ? child(grid()->cursorDay() - 1) : nullptr;
}
