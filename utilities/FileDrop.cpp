#include "FileDrop.h"

#include "FileErrors.h"
#include "FileList.h"
#include "FileOperations.h"
#include "FirstLine.h"
#include "IdlePause.h"
#include "OverwritePrompt.h"
#include "StorageFolder.h"
#include "core/AppContext.h"
#include "core/Character.h"
#include "core/PanelIcons.h"
#include "core/Voice.h"
#include "core/Waiter.h"
#include "platform/forms/Twips.h"
#include "platform/ports/Platform.h"
#include "resources/CellNames.h"
#include "resources/VoiceNames.h"

#include <QApplication>
#include <QWidget>

namespace {

// Top given to a hidden icon. Once converted to pixels it must differ from the tops in
// PanelIcons::actionRow, or iconShown would take a hidden icon for a shown one.
constexpr int hiddenTopTwips = 2000;
constexpr int archiverCursorInterval = 80;

const QString crlf = QStringLiteral("\r\n");

QString extractPrompt(const QString &fileName)
{
    return QStringLiteral("解凍先ﾃﾞｨﾚｸﾄﾘｰの確認") + crlf + QStringLiteral("変更をしない場合はそのまま　ＯＫ　してね")
        + crlf + crlf + QStringLiteral("--------------------") + crlf + QStringLiteral("ﾌｧｲﾙ = ") + fileName + crlf
        + QStringLiteral("--------------------") + crlf + crlf + crlf + crlf + QStringLiteral("圧縮ﾌｧｲﾙの解凍先");
}

// Entries the archiver left out without a system error: names it would not write below the destination.
QString notExtractedMessage(int count)
{
    return QStringLiteral("解凍出来なかったﾌｧｲﾙが ") + QString::number(count) + QStringLiteral(" 個あります。");
}

// What the user is told of an extraction, or nothing when every entry came out: what stopped it, or a line for
// each kind of entry that did not come out.
QString extractionMessage(const ArchiverResult &result)
{
    if (result.error)
        return FileErrors::message(FileErrors::errorNumberOf(result.error));
    if (result.content == ArchiveContent::NotAnArchive)
        return QStringLiteral("圧縮ファイルではありません。");
    if (result.content == ArchiveContent::Nothing)
        return QStringLiteral("圧縮ファイルの中は空です。");
    QStringList lines;
    if (result.damaged > 0)
        lines << QStringLiteral("圧縮ファイルが壊れています。");
    if (result.notExtracted > 0)
        lines << notExtractedMessage(result.notExtracted);
    if (result.passed > 0)
        lines << QStringLiteral("パスしたﾌｧｲﾙが ") + QString::number(result.passed) + QStringLiteral(" 個あります。");
    return lines.join(u'\n');
}

QString readOnlyMessage(const QString &path)
{
    return QStringLiteral("読み出し専用ファイルです。") + u'\n' + path;
}

} // namespace

FileDrop::FileDrop(AppContext &context, UtilityHost &host, FileList &list)
    : m_context(context)
    , m_host(host)
    , m_list(list)
{
}

QPoint FileDrop::iconPlace(ActionIcon icon)
{
    // The enum value is the index into the table, so the order of ActionIcon and of actionRow must
    // agree.
    return PanelIcons::actionRow[static_cast<size_t>(icon)].shownAt;
}

bool FileDrop::dropWelcome()
{
    if (!narrow() || m_host.anyPanelShowing())
        return false;
    for (ActionIcon icon : { ActionIcon::Burn, ActionIcon::Keep, ActionIcon::Peek, ActionIcon::Extract }) {
        if (iconShown(icon))
            return false;
    }
    return true;
}

void FileDrop::filesDropped(const QStringList &paths)
{
    // The list must not be empty, because m_files.back() is read below.
    if (paths.isEmpty() || !dropWelcome())
        return;
    // Lives until the method returns, so the idle animation stays stopped through the waits and
    // cell changes below.
    IdlePause pause(m_context.animation);
    m_host.setPanelIndex(PanelState::DropPending);
    m_files.clear();
    for (const QString &path : paths)
        m_files.push_back(droppedFile(path));

    Character &character = m_context.character;
    character.showCell(Cell::yes);
    m_context.voice.playVoice(VoiceNames::hait);
    m_context.waiter.waitSeconds(0.5);
    character.showCell(Cell::asking);
    m_context.voice.playVoice(VoiceNames::dokoni);
    m_context.waiter.waitSeconds(0.5);
    character.showCell(Cell::waiting);

    // Set only once the greeting is over and the icons are about to appear; cancelDrop does
    // nothing unless it is set.
    m_dropPending = true;
    showIcon(ActionIcon::Burn);
    showIcon(ActionIcon::Keep);
    showIcon(ActionIcon::Peek);
    // The last file decides whether an archive is offered.
    if (splitName(m_files.back().fileName).extension.compare(u"LZH", Qt::CaseInsensitive) == 0)
        showIcon(ActionIcon::Extract);
}

// Returns true only for OK; any other answer plays its own voice and leaves the action row for the
// caller to keep or close.
bool FileDrop::confirm(const QString &question)
{
    m_context.voice.playVoice(VoiceNames::ok);
    const DialogResult answer = m_context.platform.dialogs->messageBox(
        &m_host.window(), question, MessageBoxStyle::OkCancel, QStringLiteral("確認しまーす。"));
    if (answer != DialogResult::Ok) {
        m_context.voice.playVoice(VoiceNames::ufut);
        return false;
    }
    m_context.voice.playVoice(VoiceNames::hait);
    m_context.voice.playVoice(VoiceNames::wakari);
    return true;
}

void FileDrop::burn()
{
    if (!narrow())
        return;
    IdlePause pause(m_context.animation);
    // Declining returns before closeActionRow, so the icons stay up and another action can be
    // chosen.
    if (!confirm(QStringLiteral("すべて燃やしてもいいですか？")))
        return;
    Dialogs &dialogs = *m_context.platform.dialogs;
    for (const DroppedFile &file : m_files) {
        m_host.setBurnPicture(BurnPicture::Burning);
        m_context.waiter.waitSeconds(1);
        m_host.setBurnPicture(BurnPicture::Burn);
        // A read-only file is reported and skipped, while a failed removal ends the loop. With a,
        // b and c dropped and b read-only, a and c are deleted; if removing a fails, b and c are
        // left alone. The row closes in both cases.
        if (FileOperations::examine(file.fullPath).readOnly) {
            FileErrors::showText(dialogs, &m_host.window(), readOnlyMessage(file.fullPath));
            continue;
        }
        if (const int error = FileOperations::remove(file.fullPath)) {
            FileErrors::show(dialogs, &m_host.window(), FileErrors::errorNumberOf(error));
            break;
        }
    }
    closeActionRow();
}

void FileDrop::keep()
{
    if (!narrow())
        return;
    IdlePause pause(m_context.animation);
    if (!confirm(QStringLiteral("預かってもいいですか？")))
        return;
    moveIntoStorage();
    closeActionRow();
}

// Works through the files in drop order. Nothing is rolled back: when an error or the user stops
// it, files already moved stay in the storage folder and the rest stay where they were.
void FileDrop::moveIntoStorage()
{
    Dialogs &dialogs = *m_context.platform.dialogs;
    QWidget *parent = &m_host.window();
    const QString folder = StorageFolder::path(m_context.programDirectory);
    // An existing folder also gives 0, so this can run before each transfer.
    if (const int error = FileOperations::makeFolder(folder)) {
        FileErrors::show(dialogs, parent, FileErrors::errorNumberOf(error));
        return;
    }
    for (const DroppedFile &file : m_files) {
        const FileOperations::Facts source = FileOperations::examine(file.fullPath);
        if (source.readOnly) {
            FileErrors::showText(dialogs, parent, readOnlyMessage(file.fullPath));
            continue;
        }
        const QString target = folder + u'/' + file.fileName;
        // Looked up inside the loop, so two dropped files with the same name from different
        // folders meet here: the second finds the first already stored and the user is asked.
        const FileOperations::Facts existing = FileOperations::examine(target);
        if (existing.error) {
            FileErrors::show(dialogs, parent, FileErrors::errorNumberOf(existing.error));
            return;
        }
        if (existing.exists) {
            // The three captions stand for Yes (overwrite), No (pass over) and Cancel (stop all
            // transfers), in the order of the buttons. The second button is the default, so a
            // plain Enter does not overwrite.
            const QString text = overwritePromptText(file.fullPath, source, target, existing,
                                                     QStringLiteral(" 　上書き　　 パスする　　 すべての転送中止"));
            const unsigned style
                = MessageBoxStyle::YesNoCancel | MessageBoxStyle::IconExclamation | MessageBoxStyle::DefButton2;
            const DialogResult answer = dialogs.messageBox(parent, text, style, QStringLiteral("ファイル移動操作"));
            if (answer == DialogResult::No)
                continue;
            // Everything except Yes and No counts as stopping, including a box closed without a
            // choice.
            if (answer != DialogResult::Yes)
                return;
        }
        if (const int error = FileOperations::move(file.fullPath, target)) {
            FileErrors::show(dialogs, parent, FileErrors::errorNumberOf(error));
            return;
        }
    }
}

// Works as a toggle. The first click widens the window and lists the files; a click while it is
// wide closes the row again.
void FileDrop::peek()
{
    IdlePause pause(m_context.animation);
    // Applied before the width is tested; in the closing branch closeActionRow restores it.
    m_host.applyComposerShift();
    m_list.clear();
    if (!narrow()) {
        m_context.voice.playVoice(VoiceNames::ok);
        closeActionRow();
        return;
    }
    // The peek icon stays in place, since it is what closes the list again.
    hideIcon(ActionIcon::Burn);
    hideIcon(ActionIcon::Keep);
    hideIcon(ActionIcon::Extract);
    m_context.voice.playVoice(VoiceNames::hait);
    m_context.voice.playVoice(VoiceNames::wakari);
    m_list.setHeader(QStringLiteral(" File_Name ﾌｧｨﾙ一行内容．．．．"));
    // 6770 is above plainWidth, so from here narrow() is false and burn, keep and new drops are
    // refused until the width is restored.
    m_host.setWidthTwips(peekWidth);
    for (const DroppedFile &file : m_files)
        m_list.addLine(file.fileName + u' ' + firstTextLine(file.fullPath));
}

void FileDrop::extract()
{
    if (m_files.empty())
        return;
    Voice &voice = m_context.voice;
    voice.playVoice(VoiceNames::hait);
    voice.playVoice(VoiceNames::wakari);
    const DroppedFile &archive = m_files.front();
    const QString destination = m_context.platform.dialogs->inputBox(
        &m_host.window(), extractPrompt(archive.fileName), QStringLiteral("解凍先ﾃﾞｨﾚｸﾄﾘｰ"), archive.directory);
    if (destination.isEmpty()) {
        voice.playVoice(VoiceNames::ok);
        return;
    }
    voice.playVoice(VoiceNames::wakari);
    hideIcon(ActionIcon::Burn);
    hideIcon(ActionIcon::Keep);
    hideIcon(ActionIcon::Peek);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ArchiverResult result = m_context.platform.archiver->lha(
        QStringLiteral("x ") + archive.fullPath + u' ' + destination,
        [this, &archive](const ExistingTarget &target) { return askReplace(archive.fullPath, target); });
    QApplication::restoreOverrideCursor();
    // An archive that could not be read or written out whole is reported, not acknowledged as done.
    if (const QString message = extractionMessage(result); !message.isEmpty())
        FileErrors::showText(*m_context.platform.dialogs, &m_host.window(), message);
    else
        voice.playVoice(VoiceNames::ok);
    hideIcon(ActionIcon::Extract);
    m_dropPending = false;
}

// The keep action's overwrite prompt, the entry standing for the source file. The hourglass gives way to the
// pointer while the user answers.
ReplaceAnswer FileDrop::askReplace(const QString &archivePath, const ExistingTarget &target)
{
    FileOperations::Facts entry;
    entry.exists = true;
    entry.size = target.entrySize;
    entry.modified = target.entryModified;
    const QString text = overwritePromptText(archivePath + u'/' + target.entryName, entry, target.targetPath,
                                             FileOperations::examine(target.targetPath),
                                             QStringLiteral(" 　上書き　　 パスする　　 すべての転送中止"));
    const unsigned style
        = MessageBoxStyle::YesNoCancel | MessageBoxStyle::IconExclamation | MessageBoxStyle::DefButton2;
    QApplication::restoreOverrideCursor();
    const DialogResult answer
        = m_context.platform.dialogs->messageBox(&m_host.window(), text, style, QStringLiteral("ファイル解凍操作"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (answer == DialogResult::Yes)
        return ReplaceAnswer::Replace;
    return answer == DialogResult::No ? ReplaceAnswer::Pass : ReplaceAnswer::StopAll;
}

// Puts everything back to the plain state that dropWelcome asks for. It may run when parts are
// already closed, as the icons are simply moved to their hidden place again.
void FileDrop::closeActionRow()
{
    // Cleared first, so a cancelDrop reached during the calls below would return at once instead
    // of closing the row twice.
    m_dropPending = false;
    m_list.clear();
    m_host.restoreNarrowWidth();
    m_host.restoreComposerShift();
    for (ActionIcon icon : { ActionIcon::Burn, ActionIcon::Keep, ActionIcon::Peek, ActionIcon::Extract })
        hideIcon(icon);
}

void FileDrop::cancelDrop()
{
    if (m_dropPending)
        closeActionRow();
}

void FileDrop::prepareArchiver()
{
    Archiver &archiver = *m_context.platform.archiver;
    while (archiver.getRunning() != 0) { }
    // Each mode is read first and written only when it differs from what is wanted. For the cursor
    // mode any value other than 0 is accepted as it is.
    if (archiver.getBackGroundMode() != 0)
        archiver.setBackGroundMode(0);
    if (archiver.getCursorMode() == 0)
        archiver.setCursorMode(1);
    if (archiver.getCursorInterval() != archiverCursorInterval)
        archiver.setCursorInterval(archiverCursorInterval);
}

void FileDrop::showIcon(ActionIcon icon)
{
    QWidget &widget = m_host.actionIcon(icon);
    widget.move(iconPlace(icon));
    widget.show();
    widget.raise();
}

void FileDrop::hideIcon(ActionIcon icon)
{
    QWidget &widget = m_host.actionIcon(icon);
    widget.move(iconPlace(icon).x(), Twips::toPixels(hiddenTopTwips));
    widget.hide();
}

bool FileDrop::iconShown(ActionIcon icon)
{
    return m_host.actionIcon(icon).pos() == iconPlace(icon);
}

bool FileDrop::narrow() const
{
    // The limit is inclusive: a width of exactly 1950 twips is still narrow.
    return m_host.widthTwips() <= plainWidth;
}
