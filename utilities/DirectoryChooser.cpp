/*
 * Lets the user pick a folder through a drive list and a directory list that feed one text box,
 * whose contents answer() returns. Choosing a drive moves the directory list to that root, and a
 * picked folder is copied into the text box. Both lists are kept in step by showDriveOf, and
 * rejecting the dialog overwrites the text.
 */
#include "DirectoryChooser.h"

#include "platform/forms/DirectoryList.h"
#include "platform/forms/DriveModel.h"
#include "platform/ports/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

DirectoryChooser::DirectoryChooser(Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_roots(DriveModel::driveRoots(DriveModel::mountPoints(), QDir::homePath()))
    , m_drives(new QComboBox(this))
    , m_directories(new DirectoryList(this))
    , m_text(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("移動ﾃﾞｨﾚｸﾄﾘｰ設定"));
    setFixedSize(windowSize);
    m_drives->setGeometry(8, 8, 169, 24);
    m_directories->setGeometry(8, 38, 169, 148);
    m_text->setGeometry(8, 192, 169, 24);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(8, 224, 80, 30);
    auto *cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setGeometry(97, 224, 80, 30);
    ok->setDefault(true);

    m_drives->addItems(m_roots);
    showDriveOf(QDir::homePath());

    // The signals are connected after showDriveOf, so setting the start folder cannot write into
    // the text box.
    connect(m_drives, &QComboBox::activated, this, &DirectoryChooser::driveChosen);
    connect(m_directories, &DirectoryList::folderPicked, m_text, &QLineEdit::setText);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &DirectoryChooser::reject);

    // On a 1920 x 1080 screen at the origin the centre is (959, 539), which puts the window at
    // (867, 408).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(windowSize.width() / 2, windowSize.height() / 2));
}

QListWidget &DirectoryChooser::directoryList()
{
    return *m_directories;
}

QString DirectoryChooser::answer() const
{
    return m_text->text();
}

void DirectoryChooser::reject()
{
    // Set before the base call closes the dialog, so Escape, which also arrives here, gives the
    // same answer as the cancel button.
    m_text->setText(QStringLiteral("X"));
    QDialog::reject();
}

void DirectoryChooser::driveChosen(int index)
{
    const QString root = m_drives->itemText(index);
    while (!QDir(root).isReadable()) {
        const DialogResult answer
            = m_dialogs.messageBox(this, QStringLiteral("ディスクをセットして下さい。"), MessageBoxStyle::RetryCancel,
                                   QStringLiteral("確認しまーす。"));
        if (answer != DialogResult::Retry) {
            // The directory list has not moved yet, so its path puts the drive list back to the
            // previous drive.
            showDriveOf(m_directories->path());
            return;
        }
    }
    m_directories->setPath(root, root);
}

// The folder in the directory list and its drive in the drive list.
void DirectoryChooser::showDriveOf(const QString &path)
{
    const QString drive = DriveModel::driveOf(path, m_roots);
    // A drive missing from m_roots has index -1, which becomes the first entry. Setting the index
    // in code does not emit activated, so driveChosen is not run.
    m_drives->setCurrentIndex(std::max(0, static_cast<int>(m_roots.indexOf(drive))));
    if (m_directories->path() != path)
        m_directories->setPath(drive, path);
}
