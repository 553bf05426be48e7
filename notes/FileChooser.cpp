/*
 * A modal file picker in which each choice drives the next. A drive resets the folder list, whose
 * pathChanged signal makes refilter list the files, and a click on a file copies its name to the
 * name box. That box also carries the result: ok() replaces the name with the full path and
 * reject() empties it, so the caller needs just result() to tell a choice from a cancel.
 */
#include "FileChooser.h"

#include "FileChooserModel.h"
#include "NoteTexts.h"
#include "platform/forms/DirectoryList.h"
#include "platform/forms/DriveModel.h"
#include "platform/ports/BitmapFile.h"
#include "resources/notes/NotePictureNames.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The outer size holds a single-line border on each side and the caption.
constexpr int frameWidth = 1;
constexpr int captionHeight = 20;

} // namespace

FileChooser::FileChooser(const QString &startDirectory, const QString &pictureDirectory, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(NoteTexts::chooserTitle.toString());
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    buildControls(pictureDirectory);

    const QStringList roots = DriveModel::driveRoots(DriveModel::mountPoints(), QDir::homePath());
    m_drives->addItems(roots);
    QString start = QDir::cleanPath(startDirectory);
    const QString drive = DriveModel::driveOf(start, roots);
    m_drives->setCurrentIndex(static_cast<int>(roots.indexOf(drive)));
    m_patterns->addItems(FileChooserModel::typePatterns());
    m_patterns->setEditText(FileChooserModel::typePatterns().constFirst());
    // This must follow the filling of the pattern box: setPath emits pathChanged, and the refilter
    // it triggers reads the current pattern to make the first file list.
    m_directories->setPath(drive, start);

    // The inner size is the outer one less borders and caption: 375 - 2 = 373 wide, 215 - 20 - 2 =
    // 193 high.
    setFixedSize(outerSize.width() - 2 * frameWidth, outerSize.height() - captionHeight - 2 * frameWidth);
    move(place);
}

void FileChooser::buildControls(const QString &pictureDirectory)
{
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    m_drives->setGeometry(8, 8, 137, 26);
    m_directories = new DirectoryList(this);
    m_directories->setObjectName(QStringLiteral("Dir1"));
    m_directories->setGeometry(8, 40, 137, 102);
    m_patterns = new QComboBox(this);
    m_patterns->setObjectName(QStringLiteral("Combo1"));
    m_patterns->setEditable(true);
    // Enter in the editable box would otherwise add the typed pattern to the list.
    m_patterns->setInsertPolicy(QComboBox::NoInsert);
    m_patterns->setGeometry(8, 160, 137, 26);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->setGeometry(160, 8, 137, 27);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setGeometry(160, 40, 137, 146);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setGeometry(304, 112, 65, 33);
    m_cancel = new QPushButton(NoteTexts::cancel.toString(), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    m_cancel->setGeometry(304, 152, 65, 33);
    // Buttons in a dialog are auto-default unless told otherwise. Enter in the name box would then
    // press one of them as well as call ok() through returnPressed.
    for (QPushButton *button : { m_ok, m_cancel })
        button->setAutoDefault(false);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setGeometry(320, 24, 34, 34);
    m_picture->setPixmap(loadBitmap(pictureDirectory + NotePictureNames::chooserIcon.name(), devicePixelRatioF()));

    setTabOrder(m_patterns, m_drives);
    setTabOrder(m_drives, m_directories);
    setTabOrder(m_directories, m_name);
    setTabOrder(m_name, m_files);
    setTabOrder(m_files, m_ok);
    setTabOrder(m_ok, m_cancel);

    // activated is sent for a user's choice and not for setCurrentIndex, so the constructor's
    // selection does not reset the start folder.
    connect(m_drives, &QComboBox::activated, this, &FileChooser::driveChosen);
    connect(m_directories, &DirectoryList::pathChanged, this, &FileChooser::refilter);
    // Typing a pattern waits for the next folder change or list pick.
    connect(m_patterns, &QComboBox::activated, this, &FileChooser::refilter);
    connect(m_files, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { m_name->setText(item->text()); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m_name->setText(item->text());
        ok();
    });
    connect(m_name, &QLineEdit::returnPressed, this, &FileChooser::ok);
    connect(m_ok, &QPushButton::clicked, this, &FileChooser::ok);
    connect(m_cancel, &QPushButton::clicked, this, &FileChooser::reject);
}

QString FileChooser::result() const
{
    return m_name->text();
}

void FileChooser::refilter()
{
    // Remembers the folder the listed files belong to; ok() joins the chosen name to it.
    m_filesDirectory = m_directories->path();
    m_files->clear();
    m_files->addItems(
        FileChooserModel::filesIn(m_filesDirectory, FileChooserModel::patternsOf(m_patterns->currentText())));
}

void FileChooser::driveChosen(int index)
{
    const QString root = m_drives->itemText(index);
    // The new root is also the folder to open, since a path on the former drive would not lie
    // below it.
    m_directories->setPath(root, root);
}

void FileChooser::ok()
{
    // With no name the dialog stays open.
    if (m_name->text().isEmpty())
        return;
    // The full path has to be in the box before the dialog closes, because result() returns the
    // box's text.
    m_name->setText(FileChooserModel::chosenPath(m_filesDirectory, m_name->text()));
    accept();
}

// Escape and the window's close button also arrive here, so each of them yields the empty result
// just as the cancel button does.
void FileChooser::reject()
{
    m_name->clear();
    QDialog::reject();
}

void FileChooser::changeEvent(QEvent *event)
{
    // The event comes on losing activation too, hence the isActiveWindow() test. On return to the
    // dialog the name is cleared and the folder read again, so files added meanwhile appear.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) {
        m_name->clear();
        refilter();
    }
    QDialog::changeEvent(event);
}
