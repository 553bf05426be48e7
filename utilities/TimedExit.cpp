/*
 * Ends or restarts the session after a confirmation, and ends it unattended once the clock reaches
 * a stored time of day. tick compares the clock with m_exitTime and hands the closing, the voice
 * and the power-off request to the sound sequence. A non-empty m_password is the lock: while it is
 * set, the time cannot be edited, and the matching password clears both. labelsChanged announces a
 * new time, lock or star, and the label texts are worked out from those fields when asked for.
 */
#include "TimedExit.h"

#include "ExitTime.h"
#include "UtilityHost.h"
#include "core/AppContext.h"
#include "core/PasswordDigest.h"
#include "core/SoundSequence.h"
#include "core/Voice.h"
#include "core/settings/SettingsFile.h"
#include "platform/ports/Platform.h"
#include "resources/VoiceNames.h"

namespace {

constexpr StringSetting exitTimeSetting { u"TMER_END", u"TIMER_END", u"" };
constexpr StringSetting exitPasswordSetting { u"TMER_END", u"TIMER_PAS", u"", pathCapacity };

const QString crlf = QStringLiteral("\r\n");

QString sevenLineBreaks()
{
    return crlf.repeated(7);
}

QString timePrompt()
{
    return QStringLiteral("Windows 終了時間入力") + sevenLineBreaks() + QStringLiteral("Windowsを強制終了") + crlf
        + QStringLiteral("強制終了させたい") + crlf + QStringLiteral("時間を設定して下さい。") + crlf
        + QStringLiteral("時間設定　hh:mm");
}

QString passwordPrompt(const QString &title, const QString &middle, const QString &last)
{
    return title + sevenLineBreaks() + QStringLiteral("Windowsを強制終了") + crlf + middle + crlf + last;
}

const QString &programTitle()
{
    static const QString title = QStringLiteral("Tavisu");
    return title;
}

} // namespace

TimedExit::TimedExit(AppContext &context, UtilityHost &host)
    : m_context(context)
    , m_host(host)
{
}

void TimedExit::loadState()
{
    const QString stored = m_context.settings.read(exitPasswordSetting);
    // The password decides whether anything is restored: with none stored, the time in the file is
    // ignored, although saveState writes it in either case.
    if (stored.isEmpty())
        return;
    // A password kept in plain text by an earlier version is held as a digest from now on; the next save
    // replaces it in the file.
    m_password = PasswordDigest::isDigest(stored) ? stored : PasswordDigest::digest(stored).value_or(stored);
    m_exitTime = m_context.settings.read(exitTimeSetting);
    emit labelsChanged();
}

void TimedExit::saveState() const
{
    m_context.settings.write(exitTimeSetting, m_exitTime);
    m_context.settings.write(exitPasswordSetting, m_password);
}

void TimedExit::shutDown()
{
    Voice &voice = m_context.voice;
    voice.playVoice(VoiceNames::hait);
    const DialogResult answer = m_context.platform.dialogs->messageBox(
        &m_host.window(), QStringLiteral("Windows を終了してもいいですか？") + u'\n',
        MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion, QStringLiteral("Windows の終了確認"));
    if (answer == DialogResult::Yes) {
        // Comes before the request, because this is where the notes are saved; once the session is
        // ending it would be too late.
        m_host.closeAll();
        voice.playVoice(VoiceNames::otutome);
        // If the request fails, control falls through to the same closing voice as after No, with
        // the windows already closed.
        if (m_context.platform.session->end(SessionEnd::PowerOff))
            return;
    }
    voice.playVoice(VoiceNames::ok);
}

void TimedExit::setExitTime()
{
    m_context.voice.playVoice(VoiceNames::hait);
    // A locked time is not edited. Even when the password releases it, this call ends, and a new
    // time takes another click.
    if (locked()) {
        message(QStringLiteral("パスワードが設定してあります。"));
        passwordDialog();
        return;
    }
    // The current time is only offered: were it the exit time already, the check would shut the computer down
    // while the box is still open.
    QString offered = exitTimeText().isEmpty() ? m_exitTime : exitTimeText();
    if (offered.isEmpty())
        offered = m_context.platform.clock->now().time().toString(u"hh:mm");
    // The answer goes straight into m_exitTime, so an empty one removes the timed exit. A rejected
    // one stays there and is offered again next time.
    m_exitTime = m_context.platform.dialogs->inputBox(&m_host.window(), timePrompt(),
                                                      QStringLiteral("Windows の終了時間"), offered);
    if (!m_exitTime.isEmpty()) {
        const std::optional<QTime> time = parseExitTime(m_exitTime);
        if (time) {
            // 22:30 is held as "22:30:00". parseExitTime must be able to read this form back,
            // since tick and exitTimeText parse the field anew on each call.
            m_exitTime = time->toString(u"hh:mm:ss");
            m_starFilled = false;
        } else {
            message(QStringLiteral("時間の指定方法が正しくありません。"));
        }
    }
    emit labelsChanged();
}

void TimedExit::restart()
{
    Voice &voice = m_context.voice;
    voice.playVoice(VoiceNames::hait);
    const DialogResult answer = m_context.platform.dialogs->messageBox(
        &m_host.window(), QStringLiteral("Windows をリスタートしてもいいですか？") + u'\n',
        MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion, QStringLiteral("Windows リスタート の確認"));
    if (answer == DialogResult::Yes) {
        // As in shutDown, the windows are closed and saved before the session is asked to end.
        m_host.closeAll();
        voice.playVoice(VoiceNames::wakari);
        if (m_context.platform.session->end(SessionEnd::Reboot))
            return;
    }
    voice.playVoice(VoiceNames::ok);
}

void TimedExit::passwordDialog()
{
    m_context.voice.playVoice(VoiceNames::hait);
    // While locked the question below is skipped, since its Yes would clear the time without the
    // password.
    if (locked()) {
        release();
        return;
    }
    const QString question = QStringLiteral("時限Windows 終了を解除しますか？") + u'\n'
        + QStringLiteral("パスワードモードヘ移行しますか？") + u'\n' + u'\n' + QStringLiteral("解除　 　ﾊﾟｽﾜｰﾄﾞﾓｰﾄﾞ");
    const DialogResult answer = m_context.platform.dialogs->messageBox(
        &m_host.window(), question, MessageBoxStyle::YesNoCancel | MessageBoxStyle::IconQuestion,
        QStringLiteral("時限Windows 終了 の確認"));
    m_context.voice.playVoice(VoiceNames::ok);
    // Yes cancels the timed exit, No goes on to set a password, and Cancel leaves everything as it
    // is.
    if (answer == DialogResult::Yes)
        cancelTimedExit();
    else if (answer == DialogResult::No)
        lock();
}

void TimedExit::lock()
{
    Dialogs &dialogs = *m_context.platform.dialogs;
    const QString first
        = dialogs.inputBox(&m_host.window(),
                           passwordPrompt(QStringLiteral("Windows 終了ﾊﾟｽﾜｰﾄﾞ"), QStringLiteral("させたい設定時間の"),
                                          QStringLiteral("ﾊﾟｽﾜｰﾄﾞを設定して下さい。")),
                           QStringLiteral("Windows の終了パスワード"), {}, InputMasking::Masked);
    // An empty password is not accepted: release turns down an empty answer, so such a lock could
    // not be lifted.
    if (first.isEmpty())
        return;
    const QString second = dialogs.inputBox(&m_host.window(),
                                            passwordPrompt(QStringLiteral("Windows 終了ﾊﾟｽﾜｰﾄﾞ確認"),
                                                           QStringLiteral("させたい設定時間の"),
                                                           QStringLiteral("ﾊﾟｽﾜｰﾄﾞを再確認します。")),
                                            QStringLiteral("パスワードの再確認"), {}, InputMasking::Masked);
    if (first != second) {
        message(QStringLiteral("パスワードが合いません、解除します。"));
        return;
    }
    // Only the digest is kept, not the typed text. If none can be made, the lock is not set.
    if (const std::optional<QString> digest = PasswordDigest::digest(first)) {
        m_password = *digest;
        emit labelsChanged();
    }
}

void TimedExit::release()
{
    const QString answer = m_context.platform.dialogs->inputBox(
        &m_host.window(),
        passwordPrompt(QStringLiteral("Windows 終了ﾊﾟｽﾜｰﾄﾞ"), QStringLiteral("設定時間、解除用の"),
                       QStringLiteral("ﾊﾟｽﾜｰﾄﾞを設定して下さい。")),
        QStringLiteral("Windows の終了パスワード"), {}, InputMasking::Masked);
    // A wrong or empty answer leaves both the time and the lock in place.
    if (!answer.isEmpty() && PasswordDigest::matches(m_password, answer))
        cancelTimedExit();
}

void TimedExit::cancelTimedExit()
{
    m_password.clear();
    m_exitTime.clear();
    emit labelsChanged();
}

void TimedExit::tick()
{
    const QTime now = m_context.platform.clock->now().time();
    const std::optional<QTime> at = parseExitTime(m_exitTime);
    // Only hour and minute count, so for "22:30:00" a tick from 22:30:00 up to 22:30:59 will do.
    // At 500 ms a tick, about 120 ticks fall into that minute, and m_exitFired lets just the first
    // of them ask for the shutdown.
    if (at && now.hour() == at->hour() && now.minute() == at->minute() && !m_exitFired) {
        // Marked first: the close-all and the voice let the next tick run before the request is made. Due while
        // she speaks, it waits for her last word.
        m_exitFired = true;
        m_context.sequence.afterSequence(this, [this] {
            m_host.closeAll();
            m_context.voice.playVoice(VoiceNames::otutome);
            m_context.platform.session->end(SessionEnd::PowerOff);
        });
    } else if (at && now < *at) {
        // Rearms for the next day: after firing at 22:30 the flag holds until midnight, when 00:00
        // is earlier than 22:30 and clears it. Entering a later time on the same day clears it
        // too.
        m_exitFired = false;
    }
    // Filled on one tick and hollow on the next, so a full blink takes two ticks, or one second.
    m_starFilled = !m_starFilled;
    emit labelsChanged();
}

QString TimedExit::exitTimeText() const
{
    // A rejected answer does not parse and so counts as no time here, which also keeps the star
    // away unless a password is set.
    const std::optional<QTime> time = parseExitTime(m_exitTime);
    return time ? time->toString(u"hh:mm") : QString();
}

QString TimedExit::markerText() const
{
    // The lock is tested first, so its "P" and star show even when no exit time is set.
    if (locked())
        return m_starFilled ? QStringLiteral("P★") : QStringLiteral("P☆");
    if (exitTimeText().isEmpty())
        return {};
    return m_starFilled ? QStringLiteral(" ★") : QStringLiteral(" ☆");
}

void TimedExit::message(const QString &text)
{
    m_context.platform.dialogs->messageBox(&m_host.window(), text, MessageBoxStyle::Ok, programTitle());
}
