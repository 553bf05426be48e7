#pragma once

#include <QString>
#include <QTime>

#include <optional>

class Clock;
class Dialogs;
class QWidget;

// The one-touch alarm: a time of day typed by the user that rings once a day. It lives only while the program runs.
class AlarmClock {
public:
    AlarmClock(Dialogs &dialogs, const Clock &clock);

    // Asks for the alarm time; an empty answer switches the alarm off, a text that is no time is kept (and offered
    // again) but never rings.
    void setAlarmInteractive(QWidget *parent);
    void clearAlarm();

    // True once when the clock has reached the alarm time; re-armed while the clock is before it.
    bool due();
    // Milliseconds until the tick that is to ring it, or none while it cannot ring.
    std::optional<qint64> untilDue(const QTime &now) const;

    const QString &alarmText() const { return m_alarmText; }
    std::optional<QTime> alarmTime() const { return m_alarmTime; }
    bool rang() const { return m_rang; }

private:
    Dialogs &m_dialogs;
    const Clock &m_clock;
    QString m_alarmText;
    std::optional<QTime> m_alarmTime;
    bool m_rang = false;
};

// The prompt of the alarm input box.
QString alarmPrompt();
