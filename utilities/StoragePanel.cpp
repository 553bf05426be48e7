/*
 * Runs the storage panel: it lists the stored files, deletes or copies the selected ones, and
 * remembers the copy destination between runs. Row numbers link the visible list to `m_paths`, so
 * both are filled and shortened together. Files are touched through FileOperations, and its errno
 * results pass through FileErrors before the user sees them. The label serves both as the button
 * for choosing and copying and as the place where the destination or a copy's result is shown.
 */
#include "StoragePanel.h"

#include "DirectoryChooser.h"
#include "FileErrors.h"
#include "FileList.h"
#include "FileOperations.h"
#include "IdlePause.h"
#include "OverwritePrompt.h"
#include "platform/forms/ReleaseLabel.h"
#include "StorageFolder.h"
#include "UtilityHost.h"
#include "core/AppContext.h"
#include "core/Voice.h"
#include "core/Waiter.h"
#include "core/settings/SettingsFile.h"
#include "platform/forms/ControlDescription.h"
#include "platform/forms/FittedLabel.h"
#include "platform/ports/Platform.h"
#include "resources/VoiceNames.h"

#include <QFrame>

namespace {

constexpr StringSetting copyDestinationSetting { u"FILE_CP", u"FILE_1", u"", pathCapacity };
constexpr QSize frameSize { 86, 32 };
constexpr QSize labelSize { 82, 26 };

QString fileNameOf(const QString &path)
{
    // With no slash lastIndexOf gives -1, so mid starts at 0 and the whole string is the name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

// The host's window is the parent of both the frame and the label and so owns them. The label is
// made after the frame, which stacks it above its sibling's white ground.
StoragePanel::StoragePanel(AppContext &context, UtilityHost &host, FileList &list)
    : m_context(context)
    , m_host(host)
    , m_list(list)
    , m_frame(new QFrame(&host.window()))
    , m_label(new ReleaseLabel(&host.window()))
{
    m_frame->setFrameShape(QFrame::Box);
    m_frame->resize(frameSize);
    // The destination is read over her picture: the frame gives it a plain ground.
    QPalette ground = m_frame->palette();
    ground.setColor(QPalette::Window, Qt::white);
    m_frame->setPalette(ground);
    m_frame->setAutoFillBackground(true);
    m_label->resize(labelSize);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = m_label->font();
    font.setPixelSize(10);
    m_label->setFont(font);
    describeControl(m_label, QStringLiteral("ｺﾋﾟｰ先"), QStringLiteral("右ｸﾘｯｸでｺﾋﾟｰ先を設定 左ｸﾘｯｸでｺﾋﾟｰ"));
    connect(m_label, &ReleaseLabel::released, this, &StoragePanel::destinationReleased);
}

void StoragePanel::loadState()
{
    // Before the panel's first opening this only stores the value, as showDestination returns at
    // once until the label has been laid out.
    m_copyDestination = m_context.settings.read(copyDestinationSetting);
    showDestination();
}

void StoragePanel::saveState() const
{
    m_context.settings.writePath(copyDestinationSetting.section, copyDestinationSetting.key, m_copyDestination);
}

void StoragePanel::fillStorageList()
{
    // The flag has to be set before the call, or showDestination would return without doing
    // anything.
    if (!m_destinationLaidOut) {
        m_destinationLaidOut = true;
        showDestination();
    }
    m_list.clear();
    m_list.setHeader(QStringLiteral(" 保管 ﾌｧｲﾙ"));
    m_paths.clear();
    const QString folder = StorageFolder::path(m_context.programDirectory);
    // Each name adds one row and one path, so row 2 of the list is `m_paths[2]`. Adding to or
    // sorting only one of them would make burning and copying act on the wrong file.
    for (const QString &name : StorageFolder::fileNames(folder)) {
        m_list.addLine(name);
        m_paths.push_back(folder + u'/' + name);
    }
}

void StoragePanel::burn()
{
    // Idle animation stays stopped until this method returns, message boxes and the burning
    // picture included.
    IdlePause pause(m_context.animation);
    Dialogs &dialogs = *m_context.platform.dialogs;
    QList<int> deleted;
    // Rows are only noted here and taken out after the loop, so the remaining selected row numbers
    // stay valid.
    for (int row : m_list.selectedRows()) {
        const QString &path = m_paths[static_cast<size_t>(row)];
        // unlink asks for write permission on the folder, not on the file, so a read-only file
        // would be deleted without this check.
        if (FileOperations::examine(path).readOnly) {
            FileErrors::showText(dialogs, &m_host.window(),
                                 QStringLiteral("読み出し専用ファイルです、 消去出来ません。"));
            break;
        }
        // A failure ends the loop, but files already deleted are in `deleted` and still lose their
        // rows below.
        if (const int error = FileOperations::remove(path)) {
            FileErrors::show(dialogs, &m_host.window(), FileErrors::errorNumberOf(error));
            break;
        }
        deleted << row;
    }
    // The count still includes the deleted rows here, so burning the last file plays the scene
    // too.
    if (m_list.count() > 0) {
        m_context.voice.playVoice(VoiceNames::ok);
        m_host.setBurnPicture(BurnPicture::Burning);
        m_context.waiter.waitSeconds(0.5);
        m_host.setBurnPicture(BurnPicture::Burn);
    }
    // Both removals go from the highest row down. With rows 1 and 3 deleted, 3 goes first and 1
    // still means the same entry; the other way round, the old row 3 would have become 2.
    m_list.removeRows(deleted);
    for (auto row = deleted.crbegin(); row != deleted.crend(); ++row)
        m_paths.erase(m_paths.begin() + *row);
    // With nothing left to list, the panel closes and the window goes back to its narrow shape.
    if (m_list.count() == 0) {
        m_host.restoreNarrowWidth();
        m_host.restoreComposerShift();
        m_host.hideStoragePanel();
    }
}

void StoragePanel::destinationReleased(Qt::MouseButton button)
{
    // The right button picks a destination at any time; the left one copies only when a
    // destination is set and the panel is showing.
    if (button == Qt::RightButton)
        chooseDestination();
    else if (button == Qt::LeftButton && !m_copyDestination.isEmpty() && m_host.storagePanelShowing())
        copyOut();
}

void StoragePanel::chooseDestination()
{
    DirectoryChooser chooser(*m_context.platform.dialogs, &m_host.window());
    chooser.exec();
    const std::optional<QString> destination = destinationFromChooser(chooser.answer());
    // Cancelling keeps the old destination, while an empty answer is a value and clears it.
    if (!destination)
        return;
    // Held in memory only; saveState writes it to the settings.
    m_copyDestination = *destination;
    showDestination();
}

void StoragePanel::copyOut()
{
    // Stays 0 unless an entry fails, so the closing message below can't appear after copies that
    // went through.
    int lastError = 0;
    // Each copied entry leaves its result in the label for a second.
    for (int row : m_list.selectedRows()) {
        // False ends the whole run. A file the user chose not to overwrite gives true, so the next
        // one still gets its turn.
        if (!copyEntry(m_paths[static_cast<size_t>(row)], lastError))
            break;
        m_context.waiter.waitSeconds(1);
    }
    // Puts the destination back in place of the last result text.
    showDestination();
    m_host.restoreComposerShift();
    // Comes on top of the box copyEntry has already shown for this number.
    if (lastError == FileErrors::permissionDenied) {
        m_context.platform.dialogs->messageBox(&m_host.window(), QStringLiteral("書き込むことが出来ません。"),
                                               MessageBoxStyle::IconExclamation, QStringLiteral("注意でーす。"));
    }
}

// Looks at the target first, asks before replacing it, and only then speaks and copies.
// `lastError` is written only on the paths that return false.
bool StoragePanel::copyEntry(const QString &source, int &lastError)
{
    Dialogs &dialogs = *m_context.platform.dialogs;
    Voice &voice = m_context.voice;
    QWidget *parent = &m_host.window();
    // Plain joining works because a chosen destination ends in a slash: "/home/a/" and "x.txt"
    // give "/home/a/x.txt".
    const QString target = m_copyDestination + fileNameOf(source);
    const FileOperations::Facts existing = FileOperations::examine(target);
    // A missing target is no error here: it leaves `error` at 0 and `exists` false, and the copy
    // goes ahead without a question.
    if (existing.error) {
        lastError = FileErrors::errorNumberOf(existing.error);
        // Only this number gets its usual text; a lookup stopped by EACCES is shown as "ｅｒｒ=70".
        if (lastError == FileErrors::diskNotReady)
            FileErrors::show(dialogs, parent, lastError);
        else
            FileErrors::showText(dialogs, parent,
                                 QStringLiteral("予期しないエラーです、ｅｒｒ=") + QString::number(lastError));
        return false;
    }
    QString done = QStringLiteral("★コピ－完了★");
    if (existing.exists) {
        const QString text = overwritePromptText(source, FileOperations::examine(source), target, existing,
                                                 QStringLiteral(" 　 上書き 　　 パスする"));
        const unsigned style = MessageBoxStyle::YesNo | MessageBoxStyle::IconExclamation | MessageBoxStyle::DefButton2;
        // Any answer but Yes skips this file, a closed box included.
        if (dialogs.messageBox(parent, text, style, QStringLiteral("ファイルコピー操作")) != DialogResult::Yes) {
            voice.playVoice(VoiceNames::ok);
            return true;
        }
        done = QStringLiteral("★上書き完了★");
    }
    voice.playVoice(VoiceNames::hait);
    voice.playVoice(VoiceNames::wakari);
    if (const int error = FileOperations::copy(source, target)) {
        lastError = FileErrors::errorNumberOf(error);
        FileErrors::show(dialogs, parent, lastError);
        return false;
    }
    // Shown until the next copied entry replaces it or copyOut restores the destination.
    m_label->setText(done);
    return true;
}

// Fitting the text loads a font at every size it tries, so the label is laid out from the panel's first opening on
// (the list is filled at every opening), not at start while the panel is closed.
void StoragePanel::showDestination()
{
    if (!m_destinationLaidOut)
        return;
    FittedLabel::setText(
        m_label, m_copyDestination.isEmpty() ? QStringLiteral("ｺﾋﾟｰ 先をﾏｳｽ 右ｸﾘｯｸで設定してね") : m_copyDestination);
}
