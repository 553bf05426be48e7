#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

// The side area's file list under its header caption: the stored files, or each dropped file with its first
// line. It sits right of her picture and shows while the window is widened.
class FileList : public QWidget {
    Q_OBJECT
public:
    static constexpr QPoint place { 121, 0 };

    explicit FileList(QWidget *parent);

    void setHeader(const QString &caption);
    void clear();
    void addLine(const QString &line);
    int count() const;
    // Rows selected, in list order.
    QList<int> selectedRows() const;
    void removeRows(const QList<int> &rows);

    QLabel &header() { return *m_header; }
    QListWidget &list();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_header;
    // Made at its first use: a list view asks for the accessibility bridge, which connects to the session bus.
    QListWidget *m_list = nullptr;
};
