/*
 * Builds one table's group box from a per-table layout and moves entries between its list, its
 * input fields and the settings record. A double click loads a line into the fields; OK passes the
 * fields to storeEntry and, on success, saves the settings and rebuilds the list from the record.
 * The day, date and message fields exist only where the layout gives them a place, so their
 * pointers are tested for null before use.
 */
#include "TimedEntryGroup.h"

#include "TypedLengthField.h"

#include "core/AppContext.h"
#include "core/settings/ServiceSettings.h"
#include "platform/ports/Dialogs.h"
#include "platform/ports/Platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Typing stops at the length of "hh:mm" and of "yyyy-mm-dd".
constexpr int timeLength = 5;
constexpr int dateLength = 10;

struct GroupLayout {
    QString title;
    QString columns;
    int width;
    QRect day;
    QRect date;
    QRect time;
    QRect message;
};

// Places inside the group; an empty rectangle means the table has no such field.
GroupLayout layoutOf(TimedTable table)
{
    const QString messageColumn = QStringLiteral("ﾒｯｾｰｼﾞ 半角20字以内");
    switch (table) {
    case TimedTable::Coffee:
        return { QStringLiteral("ｺｰﾋｰﾀｲﾑ設定"), QStringLiteral("hh:mm"), 118, {}, {}, { 56, 202, 54, 22 }, {} };
    case TimedTable::Weekly:
        return { QStringLiteral("呼出設定"),
                 QStringLiteral("曜日  hh:mm   ") + messageColumn,
                 262,
                 { 54, 202, 46, 22 },
                 {},
                 { 104, 202, 50, 22 },
                 { 158, 202, 96, 22 } };
    case TimedTable::Annual:
        return { QStringLiteral("年間呼出"),
                 QStringLiteral("yyyy-mm-dd   hh:mm   ") + messageColumn,
                 299,
                 {},
                 { 54, 202, 80, 22 },
                 { 138, 202, 48, 22 },
                 { 190, 202, 101, 22 } };
    }
    return {};
}

constexpr int groupHeight = 262;

} // namespace

TimedEntryGroup::TimedEntryGroup(TimedTable table, AppContext &context, QWidget *parent)
    : QGroupBox(parent)
    , m_table(table)
    , m_context(context)
{
    const GroupLayout layout = layoutOf(table);
    setTitle(layout.title);
    resize(layout.width, groupHeight);

    auto *columns = new QLabel(layout.columns, this);
    columns->setGeometry(10, 18, layout.width - 16, 16);
    m_list = new QListWidget(this);
    // Leaves 8 pixels on each side: in the 118-pixel coffee group the list runs from 8 to 110,
    // where the OK button ends too.
    m_list->setGeometry(8, 36, layout.width - 16, 160);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { loadLine(m_list->row(item)); });

    m_on = new QCheckBox(QStringLiteral("ON"), this);
    m_on->setGeometry(8, 202, 44, 22);
    if (!layout.day.isEmpty()) {
        m_day = new QComboBox(this);
        m_day->setGeometry(layout.day);
        m_day->addItems(daySymbols());
        // Adding items to an empty combo box selects the first one; -1 undoes that, so no day is
        // chosen until a line is loaded or the user picks one.
        m_day->setCurrentIndex(-1);
    }
    if (!layout.date.isEmpty())
        m_date = addField(layout.date, dateLength);
    m_time = addField(layout.time, timeLength);
    // The field counts UTF-16 units, so typed text never exceeds the limit that storeEntry counts
    // in code points; only a longer text loaded from the settings can.
    if (!layout.message.isEmpty())
        m_message = addField(layout.message, messageLimit);
    // Each field says which table and which column it is, since one caption row names them all.
    const auto name = [&layout](QWidget *field, QStringView column) {
        // Fields that this table lacks are null and get no name.
        if (field)
            field->setAccessibleName(layout.title + u' ' + column.toString());
    };
    name(m_list, u"一覧");
    name(m_on, u"ON");
    name(m_day, u"曜日");
    name(m_date, u"日付");
    name(m_time, u"時刻");
    name(m_message, u"ﾒｯｾｰｼﾞ");

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setGeometry(layout.width - 62, 230, 54, 24);
    // Return presses it while it has the focus.
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TimedEntryGroup::store);
}

TypedLengthField *TimedEntryGroup::addField(QRect place, int limit)
{
    auto *field = new TypedLengthField(limit, this);
    field->setGeometry(place);
    return field;
}

void TimedEntryGroup::fill(ListSeparators separators)
{
    // Clearing also drops the selection, so after a store a line must be selected again before OK
    // can store anything.
    m_list->clear();
    m_list->addItems(timedListLines(m_context.service, m_table, separators));
}

void TimedEntryGroup::loadLine(int row)
{
    if (row < 0 || row >= timedTableRows)
        return;
    const EntryInput input = loadEntry(m_context.service, m_table, row);
    m_on->setChecked(input.on);
    m_time->setLoadedText(input.time);
    if (m_date)
        m_date->setLoadedText(input.date);
    if (m_message)
        m_message->setLoadedText(input.message);
    // A bad day code gives an empty symbol, which indexOf turns into -1, no choice. Storing the
    // entry in that state writes "8", every day.
    if (m_day)
        m_day->setCurrentIndex(daySymbols().indexOf(input.daySymbol));
}

int TimedEntryGroup::selectedRow() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? m_list->row(item) : -1;
}

void TimedEntryGroup::store()
{
    const EntryInput input { m_on->isChecked(), m_date ? m_date->text() : QString(), m_time->text(),
                             m_message ? m_message->text() : QString(), m_day ? m_day->currentText() : QString() };
    Dialogs &dialogs = *m_context.platform.dialogs;
    const QString title = QStringLiteral("間違ってまーーす。");
    // Each failure returns before the save and leaves the fields as typed, so the user can correct
    // them. A missing selection is passed over without a message.
    switch (storeEntry(m_context.service, m_table, selectedRow(), input)) {
    case StoreResult::BadTime:
        dialogs.messageBox(window(), QStringLiteral("時間の指定方法が正しくありません。"), MessageBoxStyle::Ok, title);
        return;
    case StoreResult::MessageTooLong:
        dialogs.messageBox(window(), QStringLiteral("メッセージ数がオーバーしています。"), MessageBoxStyle::Ok, title);
        return;
    case StoreResult::NoLineSelected:
        return;
    case StoreResult::Stored:
        break;
    }
    m_context.service.saveServiceSettings(m_context.settings);
    fill(ListSeparators::HalfWidth);
    // The date and the day keep their values; the other inputs are reset.
    m_on->setChecked(false);
    m_time->clear();
    if (m_message)
        m_message->clear();
}
