/*
 * Shows a caption above a list of lines in which several rows can be selected. Rows are plain
 * indexes into the list, so those from selectedRows hold only until the list changes; they can go
 * straight to removeRows.
 */
#include "FileList.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The widest side area: the window widened for peeking, less her picture.
constexpr QSize listSize { 330, 129 };
} // namespace

FileList::FileList(QWidget *parent)
    : QWidget(parent)
    , m_header(new QLabel(this))
    , m_list(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_list);
    m_header->setStyleSheet(QStringLiteral("background: navy; color: white;"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    setGeometry(QRect(place, listSize));
}

void FileList::setHeader(const QString &caption)
{
    m_header->setText(caption);
}

void FileList::clear()
{
    m_list->clear();
}

void FileList::addLine(const QString &line)
{
    m_list->addItem(line);
}

int FileList::count() const
{
    return m_list->count();
}

QList<int> FileList::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedIndexes())
        rows << index.row();
    // The selection model promises no row order, and removeRows needs the rows ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Expects ascending rows and goes from the last to the first: with 1 and 3, taking 1 first would
// turn row 3 into row 2. takeItem gives up ownership, so the item is deleted here.
void FileList::removeRows(const QList<int> &rows)
{
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        delete m_list->takeItem(*row);
}
