#pragma once

#include "ClockFace.h"
#include "SpokenTime.h"
#include "core/TickTimer.h"

#include <QObject>
#include <QTimer>

class AlarmClock;
class AnalogClock;
class ClockLabel;
struct AppContext;

// The clock on the main window: the label (time or date) and the analog face, the mode the label's clicks cycle,
// and the spoken time over the face.
class ClockDisplay : public QObject {
    Q_OBJECT
public:
    ClockDisplay(AppContext &context, AlarmClock &alarm, QWidget &mainWindow);

    ClockLabel *label() const { return m_label; }
    AnalogClock *face() const { return m_face; }
    ClockMode clockMode() const { return m_mode; }

    // TME_TIME / TIM_K, read at start-up and written in the exit sequence.
    void loadClockMode();
    void saveClockMode() const;
    // Starts the hands, the speech time and (in the time mode) the mode reset.
    void start();

    // The timer handlers, public so tests can drive them tick by tick.
    void tickClock();
    void tickHands();
    void refreshSpeechTime();
    QTimer &resetTimer() { return m_resetTimer; }
    TickTimer &handsTimer() { return m_handsTimer; }
    TickTimer &speechTimer() { return m_speechTimer; }
    // The clock jumped: the speech time is read again at its next tick.
    void wakeTicks() { m_speechTimer.wake(); }

signals:
    // The alarm was asked for; it may now be due at another time.
    void alarmAsked();

private:
    void setMode(ClockMode mode);
    void labelLeftReleased();
    void askAlarm();
    void faceDoubleClicked();
    void faceMouseMoved();

    AppContext &m_context;
    AlarmClock &m_alarm;
    QWidget &m_mainWindow;
    ClockLabel *m_label = nullptr;
    bool m_labelFitted = false;
    AnalogClock *m_face = nullptr;
    SpokenTime m_spoken;
    ClockMode m_mode = ClockMode::Time;
    TickTimer m_handsTimer;
    TickTimer m_speechTimer;
    QTimer m_resetTimer;
};
