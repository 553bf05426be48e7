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

#include <algorithm>
#include <utility>

namespace {
constexpr int idleInterval = 500;
constexpr int moodInterval = 5000;
constexpr int dozeInterval = 100;
constexpr int sleepInterval = 1000;
constexpr int ticksBeforeDozing = 600;
// Breathing in her sleep is drawn at most this many ticks ahead.
constexpr int sleepTicksAhead = 60;

// Milliseconds until the alternate minutes turn, at the next full ten minutes.
qint64 untilAltMinutesTurn(const QTime &now)
{
    return ((10 - now.minute() % 10) * 60 - now.second()) * qint64 { 1000 } - now.msec();
}

} // namespace

CharacterAnimation::CharacterAnimation(Character &character, Voice &voice, Waiter &waiter,
                                       const ServiceSettings &settings, Ports ports)
    : m_character(character)
    , m_voice(voice)
    , m_waiter(waiter)
    , m_settings(settings)
    , m_ports(ports)
    , m_idleTimer(idleInterval)
    , m_moodTimer(moodInterval)
    , m_sleepTimer(sleepInterval)
{
    m_dozeTimer.setInterval(dozeInterval);
    // A coarse timer of a minute may fire seconds early.
    m_restTimer.setSingleShot(true);
    m_restTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_idleTimer, &TickTimer::timeout, this, [this] {
        idleTick();
        sleepUntilBlink();
    });
    connect(&m_moodTimer, &TickTimer::timeout, this, [this] {
        moodTick();
        m_moodTimer.sleepUntilWoken();
    });
    connect(&m_dozeTimer, &QTimer::timeout, this, &CharacterAnimation::dozeTick);
    connect(&m_sleepTimer, &TickTimer::timeout, this, [this] {
        sleepTick();
        sleepUntilSleepCellChanges();
    });
    // The alternate minutes follow the clock.
    connect(&ports.clock.jumps(), &ClockJumps::jumped, &m_idleTimer, &TickTimer::wake);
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
    m_idleDrawn.reset();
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

// Draws the numbers of the coming ticks now, up to `limit` ticks ahead, and returns how many ticks pass until the
// first that acts on its number; that number is kept for it. The ticks before it would draw and do nothing.
int CharacterAnimation::drawAhead(std::optional<int> &drawn, int range, int limit, const std::function<bool(int)> &acts)
{
    for (int ticks = 1;; ++ticks) {
        const int r = draw(range);
        if (acts(r) || ticks >= limit) {
            drawn = r;
            return ticks;
        }
    }
}

int CharacterAnimation::takeDrawn(std::optional<int> &drawn, int range)
{
    if (!drawn)
        return draw(range);
    return std::exchange(drawn, std::nullopt).value();
}

// Until the next blink an idle tick only reads the resources and the alternate minutes: the idle animation sleeps
// through those ticks as far as the resource display and the turn of the alternate minutes allow.
void CharacterAnimation::sleepUntilBlink()
{
    if (!m_idleTimer.isActive())
        return;
    const int altMinutesTurn = m_idleTimer.ticksUntil(untilAltMinutesTurn(m_ports.clock.now().time()));
    const int limit = std::min(m_idleSleepLimit, altMinutesTurn);
    m_idleTimer.sleep(drawAhead(m_idleDrawn, 10, limit, [](int r) { return r == 1; }));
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
    const int r = takeDrawn(m_idleDrawn, 10);
    if (r == 1)
        m_moodTimer.catchUp();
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
    m_sleepDrawn.reset();
    m_sleepTimer.start();
}

void CharacterAnimation::wakeUp()
{
    m_dozing = false;
    startIdle();
    m_sleepTimer.stop();
    m_character.showCell(Cell::flustered);
}

// The cell a sleep tick shows for its number, or none.
std::optional<int> CharacterAnimation::sleepCell(int r)
{
    if (r == 1)
        return Cell::asleep;
    if (r == 2 || r == 3)
        return Cell::asleepBreathing;
    return std::nullopt;
}

void CharacterAnimation::sleepTick()
{
    if (const std::optional<int> cell = sleepCell(takeDrawn(m_sleepDrawn, 4)))
        m_character.showCell(*cell);
}

// A sleep tick that shows the cell already shown changes nothing: the sleep animation sleeps until one changes it.
void CharacterAnimation::sleepUntilSleepCellChanges()
{
    if (!m_sleepTimer.isActive())
        return;
    const int shown = m_character.currentCell();
    m_sleepTimer.sleep(drawAhead(m_sleepDrawn, 4, sleepTicksAhead, [shown](int r) {
        const std::optional<int> cell = sleepCell(r);
        return cell && *cell != shown;
    }));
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
