#include "DirectoryChooser.h"

#include "platform/ports/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>

namespace {

QStringList driveRoots()
{
    QStringList roots { QStringLiteral("/"), QDir::homePath() };
    QStringList mounts;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        for (const QString &base :
             { QStringLiteral("/media/"), QStringLiteral("/mnt/"), QStringLiteral("/run/media/") }) {
            if (root.startsWith(base) && !mounts.contains(root))
                mounts << root;
        }
    }
    mounts.sort();
    roots += mounts;
    roots.removeDuplicates();
    return roots;
}

QString parentOf(const QString &path)
{
    if (path == u"/")
        return {};
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QListWidgetItem *folderItem(const QString &path, const QString &caption, int depth)
{
    auto *item = new QListWidgetItem(QString(depth * 2, u' ') + caption);
    item->setData(Qt::UserRole, path);
    return item;
}

} // namespace

DirectoryChooser::DirectoryChooser(Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_drives(new QComboBox(this))
    , m_directories(new QListWidget(this))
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

    m_drives->addItems(driveRoots());
    const QString start = QDir::homePath();
    m_drives->setCurrentIndex(std::max(0, m_drives->findText(driveOf(start))));
    showFolder(start);

    connect(m_drives, &QComboBox::activated, this, &DirectoryChooser::driveChosen);
    connect(m_directories, &QListWidget::itemClicked, this, &DirectoryChooser::folderClicked);
    connect(m_directories, &QListWidget::itemActivated, this, &DirectoryChooser::folderOpened);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &DirectoryChooser::reject);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(windowSize.width() / 2, windowSize.height() / 2));
}

QString DirectoryChooser::answer() const
{
    return m_text->text();
}

void DirectoryChooser::reject()
{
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
            m_drives->setCurrentIndex(std::max(0, m_drives->findText(driveOf(m_path))));
            return;
        }
    }
    showFolder(root);
}

// Like a directory list box: the folders from the drive down to this one, then this one's subfolders.
void DirectoryChooser::showFolder(const QString &path)
{
    m_path = path;
    m_directories->clear();
    const QString drive = driveOf(path);
    QStringList chain;
    for (QString folder = path; !folder.isEmpty(); folder = parentOf(folder)) {
        chain.prepend(folder);
        if (folder == drive)
            break;
    }
    int depth = 0;
    for (const QString &folder : chain) {
        const QString caption = folder == drive ? folder : folder.mid(folder.lastIndexOf(u'/') + 1);
        m_directories->addItem(folderItem(folder, caption, depth++));
    }
    m_directories->setCurrentRow(depth - 1);
    const QStringList children = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const QString prefix = path.endsWith(u'/') ? path : path + u'/';
    for (const QString &child : children)
        m_directories->addItem(folderItem(prefix + child, child, depth));
}

void DirectoryChooser::folderClicked(QListWidgetItem *item)
{
    m_text->setText(item->data(Qt::UserRole).toString());
}

void DirectoryChooser::folderOpened(QListWidgetItem *item)
{
    const QString path = item->data(Qt::UserRole).toString();
    m_text->setText(path);
    showFolder(path);
}

// The longest drive root the path lies in.
QString DirectoryChooser::driveOf(const QString &path) const
{
    QString best = QStringLiteral("/");
    for (int i = 0; i < m_drives->count(); ++i) {
        const QString root = m_drives->itemText(i);
        const bool inside = path == root || path.startsWith(root.endsWith(u'/') ? root : root + u'/');
        if (inside && root.size() > best.size())
            best = root;
    }
    return best;
}
