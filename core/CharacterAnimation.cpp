#include "CharacterAnimation.h"

#include "core/Character.h"
#include "core/Voice.h"
#include "core/Waiter.h"
#include "core/settings/ServiceSettings.h"
#include "platform/ports/Clock.h"
#include "platform/ports/Random.h"
#include "platform/ports/SystemProbe.h"
#include "resources/CellNames.h"
#include "resources/VoiceNames.h"

namespace {
constexpr int idleInterval = 500;
constexpr int moodInterval = 5000;
constexpr int dozeInterval = 100;
constexpr int sleepInterval = 1000;
constexpr int ticksBeforeDozing = 600;
} // namespace

CharacterAnimation::CharacterAnimation(Character &character, Voice &voice, Waiter &waiter,
                                       const ServiceSettings &settings, Ports ports)
    : m_character(character)
    , m_voice(voice)
    , m_waiter(waiter)
    , m_settings(settings)
    , m_ports(ports)
{
    m_idleTimer.setInterval(idleInterval);
    m_moodTimer.setInterval(moodInterval);
    m_dozeTimer.setInterval(dozeInterval);
    m_sleepTimer.setInterval(sleepInterval);
    // A coarse timer of a minute may fire seconds early.
    m_restTimer.setSingleShot(true);
    m_restTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_idleTimer, &QTimer::timeout, this, &CharacterAnimation::idleTick);
    connect(&m_moodTimer, &QTimer::timeout, this, &CharacterAnimation::moodTick);
    connect(&m_dozeTimer, &QTimer::timeout, this, &CharacterAnimation::dozeTick);
    connect(&m_sleepTimer, &QTimer::timeout, this, &CharacterAnimation::sleepTick);
    connect(&m_restTimer, &QTimer::timeout, this, &CharacterAnimation::restDeadline);
}

CharacterAnimation::~CharacterAnimation()
{
    stopResting();
}

void CharacterAnimation::start()
{
    m_moodTimer.start();
    applyDozeSetting();
}

void CharacterAnimation::stopIdle()
{
    m_idleTimer.stop();
    m_moodTimer.stop();
}

void CharacterAnimation::startIdle()
{
    m_idleTimer.start();
    m_moodTimer.start();
}

void CharacterAnimation::applyDozeSetting()
{
    if (m_settings.doze()) {
        if (!m_resting)
            m_dozeTimer.start();
    } else {
        stopResting();
        m_dozeTimer.stop();
    }
}

// Integer part of (random × range) + 1.
int CharacterAnimation::draw(int range)
{
    return static_cast<int>(m_ports.random.next() * range) + 1;
}

void CharacterAnimation::blink(int first, int second, double seconds)
{
    m_character.showCell(first);
    m_waiter.waitSeconds(seconds);
    m_character.showCell(second);
}

void CharacterAnimation::idleTick()
{
    emit idleTicked();
    const int r = draw(10);
    if (r == 1 && m_mood >= 1 && m_mood <= 4) {
        if (m_lowResources)
            blink(Cell::hurt, Cell::flustered, 0.3);
        else
            blink(Cell::neutralBlink, Cell::neutral, 0.3);
    } else if (r == 1 && m_mood == 5) {
        if (m_lowResources)
            blink(Cell::hurt, Cell::flustered, 0.5);
        else
            blink(Cell::pleasedBlink, Cell::pleased, 0.5);
    }
    emit labelsToBlue();
    m_character.setAltMinutes(Character::isAltMinute(m_ports.clock.now().time().minute()));
}

void CharacterAnimation::moodTick()
{
    m_mood = draw(5);
}

void CharacterAnimation::dozeTick()
{
    const QPoint pointer = m_ports.probe.cursorPosition();
    const int sum = pointer.x() + pointer.y();
    if (sum == m_lastPointerSum) {
        ++m_idleTicks;
        if (m_idleTicks >= ticksBeforeDozing && !m_dozing)
            fallAsleep();
        else if (m_dozeTimer.isActive())
            rest();
        return;
    }
    m_idleTicks = 0;
    m_lastPointerSum = sum;
    if (m_dozing)
        wakeUp();
}

// Until the pointer moves, every tick would find the same sum and count one more idle tick; the detector stops
// ticking and counts the ticks of its rest when it ticks again: at the probe's word that the pointer may have
// moved, or at the tick that makes the still minute full.
void CharacterAnimation::rest()
{
    const bool watched = m_ports.probe.watchPointer([this] {
        const int rested = static_cast<int>(m_restStart.elapsed() / dozeInterval);
        // Called while the display's event is handled: the tick runs once that is done.
        QTimer::singleShot(0, this, [this, rested] {
            if (m_resting)
                endRest(rested);
        });
    });
    if (!watched)
        return;
    m_resting = true;
    m_dozeTimer.stop();
    m_restStart.start();
    if (!m_dozing)
        m_restTimer.start((ticksBeforeDozing - m_idleTicks) * dozeInterval);
}

void CharacterAnimation::restDeadline()
{
    if (m_resting)
        endRest(ticksBeforeDozing - 1 - m_idleTicks);
}

void CharacterAnimation::endRest(int ticksRested)
{
    stopResting();
    m_idleTicks += ticksRested;
    m_dozeTimer.start();
    dozeTick();
}

void CharacterAnimation::stopResting()
{
    if (!m_resting)
        return;
    m_resting = false;
    m_restTimer.stop();
    m_ports.probe.watchPointer({});
}

void CharacterAnimation::fallAsleep()
{
    m_idleTicks = 0;
    m_dozing = true;
    stopIdle();
    m_character.showCell(Cell::neutralTilted);
    m_waiter.waitSeconds(1);
    m_character.showCell(Cell::drowsy);
    m_waiter.waitSeconds(1);
    m_character.showCell(Cell::noddingOff);
    m_waiter.waitSeconds(2);
    m_sleepTimer.start();
}

void CharacterAnimation::wakeUp()
{
    m_dozing = false;
    startIdle();
    m_sleepTimer.stop();
    m_character.showCell(Cell::flustered);
}

void CharacterAnimation::sleepTick()
{
    const int r = draw(4);
    if (r == 1)
        m_character.showCell(Cell::asleep);
    else if (r == 2 || r == 3)
        m_character.showCell(Cell::asleepBreathing);
}

void CharacterAnimation::reactToLeftClick()
{
    const int r = draw(10);
    if (r >= 1 && r <= 3) {
        m_character.showCell(Cell::giggling);
        m_voice.playVoice(VoiceNames::ufut);
        m_waiter.waitSeconds(0.5);
        m_character.showCell(Cell::neutralTilted);
    } else if (r == 4) {
        m_idleTimer.stop();
        m_character.showCell(Cell::hurt);
        m_voice.playVoice(VoiceNames::hidoi);
        m_waiter.waitSeconds(1);
        m_character.showCell(Cell::wink);
        m_waiter.waitSeconds(1);
        m_character.showCell(Cell::flustered);
        m_idleTimer.start();
    }
}
