#pragma once

#include "TimedEntries.h"
#include "TypedLengthField.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
struct AppContext;

// One table's part of the settings dialog: the twenty-line list, the input fields and the OK button that stores
// them into the selected line's entry.
class TimedEntryGroup : public QGroupBox {
    Q_OBJECT
public:
    TimedEntryGroup(TimedTable table, AppContext &context, QWidget *parent);

    void fill(ListSeparators separators);
    // Loads the entry of a list line into the input fields, as a double click does.
    void loadLine(int row);
    // The group's OK button.
    void store();

    QListWidget *list() const { return m_list; }
    QCheckBox *onBox() const { return m_on; }
    QComboBox *dayBox() const { return m_day; }
    TypedLengthField *dateField() const { return m_date; }
    TypedLengthField *timeField() const { return m_time; }
    TypedLengthField *messageField() const { return m_message; }
    QPushButton *okButton() const { return m_ok; }

private:
    int selectedRow() const;
    TypedLengthField *addField(QRect place, int limit);

    TimedTable m_table;
    AppContext &m_context;
    QListWidget *m_list = nullptr;
    QCheckBox *m_on = nullptr;
    QComboBox *m_day = nullptr;
    TypedLengthField *m_date = nullptr;
    TypedLengthField *m_time = nullptr;
    TypedLengthField *m_message = nullptr;
    QPushButton *m_ok = nullptr;
};
