#pragma once

#include <QDialog>

class DirectoryList;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// `Form7`, "実行したいﾌｧｲﾙを選んでね。♪": picks one file by drive, folder and type. Shown modal and made afresh
// for every use; its result is the chosen file's full path, or the empty text when it was cancelled.
class FileChooser : public QDialog {
    Q_OBJECT
public:
    static constexpr QPoint place { 108, 177 };
    static constexpr QSize outerSize { 375, 215 };

    // Opens on the drive and folder of `startDirectory`; `pictureDirectory` holds the decoration picture.
    FileChooser(const QString &startDirectory, const QString &pictureDirectory, QWidget *parent);

    // The text of `Text1`.
    QString result() const;

    QComboBox *driveList() const { return m_drives; }
    DirectoryList *directoryList() const { return m_directories; }
    QComboBox *patternBox() const { return m_patterns; }
    QLineEdit *nameBox() const { return m_name; }
    QListWidget *fileList() const { return m_files; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The folder and the patterns `File1` lists.
    const QString &filesDirectory() const { return m_filesDirectory; }

    void reject() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildControls(const QString &pictureDirectory);
    void refilter();
    void driveChosen(int index);
    void ok();

    QComboBox *m_drives = nullptr;
    DirectoryList *m_directories = nullptr;
    QComboBox *m_patterns = nullptr;
    QLineEdit *m_name = nullptr;
    QListWidget *m_files = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_picture = nullptr;
    QString m_filesDirectory;
};
