#pragma once

#include "TimedEntries.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLineEdit;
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
    QLineEdit *dateField() const { return m_date; }
    QLineEdit *timeField() const { return m_time; }
    QLineEdit *messageField() const { return m_message; }
    QPushButton *okButton() const { return m_ok; }

private:
    int selectedRow() const;
    QLineEdit *addField(QRect place, int maxLength);

    TimedTable m_table;
    AppContext &m_context;
    QListWidget *m_list = nullptr;
    QCheckBox *m_on = nullptr;
    QComboBox *m_day = nullptr;
    QLineEdit *m_date = nullptr;
    QLineEdit *m_time = nullptr;
    QLineEdit *m_message = nullptr;
    QPushButton *m_ok = nullptr;
};
