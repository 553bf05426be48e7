#pragma once

#include <QDialog>
#include <QStringList>

class Dialogs;
class DirectoryList;
class QComboBox;
class QLineEdit;
class QListWidget;

// "移動ﾃﾞｨﾚｸﾄﾘｰ設定": picks the folder stored files are copied to, from the drives of DriveModel. The answer is
// the text box: a chosen folder's path, what the user typed, or "X" when cancelled.
class DirectoryChooser : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize windowSize { 185, 262 };

    DirectoryChooser(Dialogs &dialogs, QWidget *parent);

    QString answer() const;

    QComboBox &driveList() { return *m_drives; }
    QListWidget &directoryList();
    QLineEdit &textBox() { return *m_text; }

    void reject() override;

private:
    void driveChosen(int index);
    void showDriveOf(const QString &path);

    Dialogs &m_dialogs;
    QStringList m_roots;
    QComboBox *m_drives;
    DirectoryList *m_directories;
    QLineEdit *m_text;
};
