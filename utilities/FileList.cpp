#include "FileList.h"

#include "platform/forms/FixedColours.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace {
// The widest side area: the window widened for peeking, less her picture.
constexpr QSize listSize { 330, 129 };
// Fixed rather than measured, so that nothing asks for a font before her first frame.
constexpr int headerHeight = 17;
} // namespace

FileList::FileList(QWidget *parent)
    : QWidget(parent)
    , m_header(new QLabel(this))
{
    m_header->setGeometry(0, 0, listSize.width(), headerHeight);
    setFixedColours(*m_header, Qt::white, QColor(0x00, 0x00, 0x80));
    setGeometry(QRect(place, listSize));
    // Beside her narrow window the list is out of sight, so it is hidden there too.
    parent->installEventFilter(this);
    setVisible(parent->rect().intersects(geometry()));
}

bool FileList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == parentWidget())
        setVisible(parentWidget()->rect().intersects(geometry()));
    return QWidget::eventFilter(watched, event);
}

QListWidget &FileList::list()
{
    if (!m_list) {
        m_list = new QListWidget(this);
        m_list->setGeometry(0, headerHeight, listSize.width(), listSize.height() - headerHeight);
        m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_list->setAccessibleName(QStringLiteral("ﾌｧｲﾙ一覧"));
        m_list->show();
    }
    return *m_list;
}

void FileList::setHeader(const QString &caption)
{
    m_header->setText(caption);
}

void FileList::clear()
{
    list().clear();
}

void FileList::addLine(const QString &line)
{
    list().addItem(line);
}

int FileList::count() const
{
    return m_list ? m_list->count() : 0;
}

QList<int> FileList::selectedRows() const
{
    QList<int> rows;
    if (!m_list)
        return rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedIndexes())
        rows << index.row();
    // The selection model promises no row order, and removeRows needs ascending rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void FileList::removeRows(const QList<int> &rows)
{
    // Goes from the last row up so that the remaining indexes stay valid: for rows 1 and 3, row 3
    // goes first and row 1 is still row 1. takeItem hands over ownership, hence the delete.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        delete list().takeItem(*row);
}
