/*
 * Shows a folder as an indented list, its ancestors from the root down and then its subfolders.
 * Each row keeps its full path as user data; activating one passes that path to setPath, which
 * refills the list before it emits pathChanged, so listeners find the new rows in place.
 */
#include "DirectoryList.h"

#include "FileChooserModel.h"

#include <QDir>
#include <QStyle>

namespace {

constexpr int indentPerLevel = 2;

QString childPath(const QString &directory, const QString &name)
{
    return FileChooserModel::chosenPath(directory, name);
}

} // namespace

DirectoryList::DirectoryList(QWidget *parent)
    : QListWidget(parent)
{
    // toString() hands over a copy of the path, which outlives the item when the refill deletes
    // it.
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setPath(m_root, item->data(Qt::UserRole).toString()); });
}

void DirectoryList::setPath(const QString &root, const QString &path)
{
    m_root = root;
    m_path = QDir::cleanPath(path);
    // fill() cuts the root off by its length, so a path that does not begin with the root is
    // replaced by it.
    if (!m_path.startsWith(m_root))
        m_path = m_root;
    fill();
    emit pathChanged(m_path);
}

void DirectoryList::fill()
{
    clear();
    const QIcon openFolder = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedFolder = style()->standardIcon(QStyle::SP_DirClosedIcon);

    QStringList chain { m_root };
    const QString below = m_path.mid(m_root.size());
    QString walked = m_root;
    for (const QString &name : below.split(u'/', Qt::SkipEmptyParts)) {
        walked = childPath(walked, name);
        chain << walked;
    }
    int level = 0;
    for (const QString &directory : chain) {
        const QString name = level == 0 ? directory : directory.section(u'/', -1);
        auto *item = new QListWidgetItem(openFolder, QString(level * indentPerLevel, u' ') + name, this);
        item->setData(Qt::UserRole, directory);
        ++level;
    }
    // At this point the last row is the open folder itself; once the subfolders are added it no
    // longer would be.
    setCurrentRow(count() - 1);
    for (const QString &name : FileChooserModel::subdirectoriesOf(m_path)) {
        auto *item = new QListWidgetItem(closedFolder, QString(level * indentPerLevel, u' ') + name, this);
        item->setData(Qt::UserRole, childPath(m_path, name));
    }
}
