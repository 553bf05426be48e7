#pragma once

#include <QDialog>

class Dialogs;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// "移動ﾃﾞｨﾚｸﾄﾘｰ設定": picks the folder stored files are copied to. The drives are "/", the home folder and
// the mount points under /media, /mnt and /run/media. The answer is the text box: a chosen folder's path, what the
// user typed, or "X" when cancelled.
class DirectoryChooser : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize windowSize { 185, 262 };

    DirectoryChooser(Dialogs &dialogs, QWidget *parent);

    QString answer() const;

    QComboBox &driveList() { return *m_drives; }
    QListWidget &directoryList() { return *m_directories; }
    QLineEdit &textBox() { return *m_text; }

    void reject() override;

private:
    void driveChosen(int index);
    void showFolder(const QString &path);
    void folderClicked(QListWidgetItem *item);
    void folderOpened(QListWidgetItem *item);
    QString driveOf(const QString &path) const;

    Dialogs &m_dialogs;
    QComboBox *m_drives;
    QListWidget *m_directories;
    QLineEdit *m_text;
    QString m_path;
};
