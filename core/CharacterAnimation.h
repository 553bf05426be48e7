#pragma once

#include "TickTimer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class Character;
class Clock;
class Random;
class ServiceSettings;
class SystemProbe;
class Voice;
class Waiter;

// What she does when left alone: blinks on the idle tick, a new mood every 5 s, dozing off when the pointer rests
// for a minute (while doze is set), breathing in her sleep, and her reactions to a left click.
class CharacterAnimation : public QObject {
    Q_OBJECT
public:
    struct Ports {
        Clock &clock;
        Random &random;
        SystemProbe &probe;
    };
    CharacterAnimation(Character &character, Voice &voice, Waiter &waiter, const ServiceSettings &settings,
                       Ports ports);
    ~CharacterAnimation() override;

    // Starts the mood timer and the doze detector as the settings say; the idle animation starts separately at
    // the end of start-up.
    void start();
    // Scripted animations stop the idle animation and the mood timer around themselves.
    void stopIdle();
    void startIdle();
    // Switches the doze detector on or off as the doze setting now says.
    void applyDozeSetting();

    // How many idle ticks may pass between two readings of the resources (1: every tick); the idle animation sleeps
    // through the ticks before the next blink as far as this allows.
    void allowIdleSleep(int ticks) { m_idleSleepLimit = ticks; }
    // Something an idle tick shows has changed: the next idle tick runs.
    void wakeIdle() { m_idleTimer.wake(); }

    void setLowResources(bool low) { m_lowResources = low; }
    bool lowResources() const { return m_lowResources; }
    bool dozing() const { return m_dozing; }
    int mood() const { return m_mood; }

    void reactToLeftClick();

    // The timer handlers, public so tests can drive them tick by tick.
    void idleTick();
    void moodTick();
    void dozeTick();
    void sleepTick();
    // The end of a rest of the doze detector at the tick that makes the minute full.
    void restDeadline();

    TickTimer &idleTimer() { return m_idleTimer; }
    TickTimer &moodTimer() { return m_moodTimer; }
    QTimer &dozeTimer() { return m_dozeTimer; }
    QTimer &restTimer() { return m_restTimer; }
    bool detectorResting() const { return m_resting; }
    TickTimer &sleepTimer() { return m_sleepTimer; }

signals:
    // Every idle tick begins with this: the resource values and the caption are refreshed.
    void idleTicked();
    // At the end of every idle tick the clock and resource labels are drawn in blue.
    void labelsToBlue();

private:
    int draw(int range);
    int drawAhead(std::optional<int> &drawn, int range, int limit, const std::function<bool(int)> &acts);
    int takeDrawn(std::optional<int> &drawn, int range);
    void sleepUntilBlink();
    void sleepUntilSleepCellChanges();
    static std::optional<int> sleepCell(int r);
    void blink(int first, int second, double seconds);
    void rest();
    void endRest(int ticksRested);
    void stopResting();
    void fallAsleep();
    void wakeUp();

    Character &m_character;
    Voice &m_voice;
    Waiter &m_waiter;
    const ServiceSettings &m_settings;
    Ports m_ports;
    TickTimer m_idleTimer;
    // A mood shows only in a blink: the mood timer sleeps, and its latest tick runs when a blink reads it.
    TickTimer m_moodTimer;
    QTimer m_dozeTimer;
    TickTimer m_sleepTimer;
    // The numbers drawn ahead for the tick that the idle or the sleep animation wakes for.
    std::optional<int> m_idleDrawn;
    std::optional<int> m_sleepDrawn;
    int m_idleSleepLimit = 1;
    // While the probe watches a still pointer the detector rests instead of ticking: each tick would only count.
    QTimer m_restTimer;
    QElapsedTimer m_restStart;
    bool m_resting = false;
    int m_mood = 1;
    int m_idleTicks = 0;
    int m_lastPointerSum = 0;
    bool m_dozing = false;
    bool m_lowResources = false;
};
