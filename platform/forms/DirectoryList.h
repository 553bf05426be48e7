#pragma once

#include <QListWidget>

// A directory list: the folders from the drive's root down to the current one, then the current one's subfolders.
// Double-clicking (or Enter on) an entry makes it the current folder.
class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget *parent);

    const QString &path() const { return m_path; }
    void setPath(const QString &root, const QString &path);

signals:
    void pathChanged(const QString &path);
    // An entry was clicked or opened.
    void folderPicked(const QString &path);

private:
    void fill();

    QString m_root;
    QString m_path;
};
