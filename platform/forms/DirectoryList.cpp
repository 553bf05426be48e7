/*
 * Keeps a root and a current path and rebuilds the rows from them. A click only reports the
 * folder; opening a row reports it and then goes through setPath, which stores both paths, refills
 * the list and emits pathChanged last, so listeners see the new rows.
 */
#include "DirectoryList.h"

#include "DriveModel.h"

#include <QDir>
#include <QStyle>

namespace {

constexpr int indentPerLevel = 2;

} // namespace

DirectoryList::DirectoryList(QWidget *parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit folderPicked(item->data(Qt::UserRole).toString()); });
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // Copied out first: setPath refills the list, and clear() deletes the item.
        const QString path = item->data(Qt::UserRole).toString();
        emit folderPicked(path);
        setPath(m_root, path);
    });
}

void DirectoryList::setPath(const QString &root, const QString &path)
{
    m_root = root;
    m_path = QDir::cleanPath(path);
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
    // Below root "/media/usb" this starts with a slash, below "/" it does not; skipping empty
    // parts makes both split alike.
    const QString below = m_path.mid(m_root.size());
    QString walked = m_root;
    for (const QString &name : below.split(u'/', Qt::SkipEmptyParts)) {
        walked = DriveModel::childPath(walked, name);
        chain << walked;
    }
    int level = 0;
    for (const QString &directory : chain) {
        const QString name = level == 0 ? directory : directory.section(u'/', -1);
        auto *item = new QListWidgetItem(openFolder, QString(level * indentPerLevel, u' ') + name, this);
        item->setData(Qt::UserRole, directory);
        ++level;
    }
    // Selected before the subfolders are added, while the last row is still the current folder.
    // For "/home/ann" under "/", that is row 2, and its subfolders follow with six spaces.
    setCurrentRow(count() - 1);
    for (const QString &name : DriveModel::subdirectoriesOf(m_path)) {
        auto *item = new QListWidgetItem(closedFolder, QString(level * indentPerLevel, u' ') + name, this);
        item->setData(Qt::UserRole, DriveModel::childPath(m_path, name));
    }
}
