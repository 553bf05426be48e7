/*
 * Keeps one alarm both as the text the user typed and as the time parsed from it, and works out
 * whether it should ring now and how long that will take. setAlarmInteractive fills both fields
 * and clearAlarm empties them; due is the polling call that changes the rang flag, which untilDue
 * only reads.
 */
#include "AlarmClock.h"

#include "TimeText.h"
#include "platform/ports/Clock.h"
#include "platform/ports/Dialogs.h"

#include <algorithm>

namespace {

const QString programTitle = QStringLiteral("Tavisu");

QTime toWholeSeconds(const QTime &time)
{
    return QTime(time.hour(), time.minute(), time.second());
}

} // namespace

QString alarmPrompt()
{
    const QString lineBreak = QStringLiteral("\r\n");
    return QStringLiteral("アラーム時間入力") + lineBreak.repeated(5)
        + QStringLiteral("ベルが鳴ります、呼び出しの時間を設定して下さい。") + lineBreak.repeated(4)
        + QStringLiteral("時間設定　hh:mm");
}

AlarmClock::AlarmClock(Dialogs &dialogs, const Clock &clock)
    : m_dialogs(dialogs)
    , m_clock(clock)
{
}

void AlarmClock::setAlarmInteractive(QWidget *parent)
{
    if (m_alarmText.isEmpty())
        m_alarmText = TimeText::hourMinuteText(m_clock.now().time());
    m_alarmText = m_dialogs.inputBox(parent, alarmPrompt(), QStringLiteral("アラーム 時計"), m_alarmText);
    m_alarmTime = TimeText::parseTimeOfDay(m_alarmText);
    if (m_alarmText.isEmpty())
        return;
    if (!m_alarmTime) {
        m_dialogs.messageBox(parent, QStringLiteral("時間の指定方法が正しくありません。"), MessageBoxStyle::Ok,
                             programTitle);
        return;
    }
    // Stores accepted input in a uniform form, with seconds written only when they are not zero.
    m_alarmText
        = m_alarmTime->second() == 0 ? TimeText::hourMinuteText(*m_alarmTime) : TimeText::clockText(*m_alarmTime);
}

void AlarmClock::clearAlarm()
{
    m_alarmText.clear();
    m_alarmTime.reset();
}

bool AlarmClock::due()
{
    if (!m_alarmTime)
        return false;
    const QTime now = toWholeSeconds(m_clock.now().time());
    if (now >= *m_alarmTime && !m_rang) {
        m_rang = true;
        return true;
    }
    // After ringing at 07:00 the flag stays set until the clock reads earlier than 07:00, normally
    // after midnight.
    if (now < *m_alarmTime)
        m_rang = false;
    return false;
}

std::optional<qint64> AlarmClock::untilDue(const QTime &now) const
{
    if (!m_alarmTime || m_rang)
        return std::nullopt;
    // An alarm time that has passed without ringing gives 0, not a negative wait.
    return std::max<qint64>(now.msecsTo(*m_alarmTime), 0);
}
