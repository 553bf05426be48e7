#include "ClockDisplay.h"

#include "AlarmClock.h"
#include "AnalogClock.h"
#include "ClockLabel.h"
#include "KeyedPicture.h"
#include "core/AppContext.h"
#include "core/CharacterAnimation.h"
#include "core/settings/ServiceSettings.h"
#include "core/settings/SettingsFile.h"
#include "platform/forms/TextHalo.h"
#include "platform/forms/Twips.h"
#include "platform/ports/Platform.h"
#include "resources/timesvc/TimeServicePictures.h"

namespace {

constexpr IntSetting clockModeSetting { u"TME_TIME", u"TIM_K", 0 };
constexpr int handsInterval = 1000;
constexpr int speechInterval = 3000;
constexpr int resetInterval = 5000;
constexpr int faceHiddenTop = 2300;

} // namespace

ClockDisplay::ClockDisplay(AppContext &context, AlarmClock &alarm, QWidget &mainWindow)
    : m_context(context)
    , m_alarm(alarm)
    , m_mainWindow(mainWindow)
    , m_spoken(context.voice, *context.platform.clock)
    , m_handsTimer(handsInterval)
    , m_speechTimer(speechInterval)
{
    m_label = new ClockLabel(&mainWindow);
    m_label->move(0, 0);
    m_label->setGraphicsEffect(new TextHalo(m_label));
    // It has no text before the first tick; hidden until then, it needs no font before her first frame.
    m_label->hide();
    m_face = new AnalogClock(loadKeyedPicture(context.programDirectory + TimeServicePictures::clockFace.name(),
                                              mainWindow.devicePixelRatioF()),
                             &mainWindow);
    m_face->move(0, Twips::toPixels(faceHiddenTop));
    m_face->hide();

    connect(&context.animation, &CharacterAnimation::labelsToBlue, m_label, &ClockLabel::drawInBlue);
    connect(m_label, &ClockLabel::leftReleased, this, &ClockDisplay::labelLeftReleased);
    connect(m_label, &ClockLabel::otherReleased, this, &ClockDisplay::askAlarm);
    connect(m_face, &AnalogClock::rightReleased, this, &ClockDisplay::askAlarm);
    connect(m_face, &AnalogClock::doubleClicked, this, &ClockDisplay::faceDoubleClicked);
    connect(m_face, &AnalogClock::mouseMoved, this, &ClockDisplay::faceMouseMoved);

    // Hidden, the face's hands rest. The speech time is read only when she says the time: its timer sleeps, and
    // the tick that came last runs then, with the clock as it read at that tick.
    connect(&m_handsTimer, &TickTimer::timeout, this, [this] {
        tickHands();
        if (m_face->isHidden())
            m_handsTimer.sleepUntilWoken();
    });
    connect(&m_speechTimer, &TickTimer::timeout, this, [this] {
        refreshSpeechTime();
        m_speechTimer.sleepUntilWoken();
    });
    // Firing again in the time mode changes nothing, so it fires once for each start.
    m_resetTimer.setInterval(resetInterval);
    m_resetTimer.setSingleShot(true);
    connect(&m_resetTimer, &QTimer::timeout, this, [this] { setMode(ClockMode::Time); });
}

void ClockDisplay::loadClockMode()
{
    const int stored = m_context.settings.read(clockModeSetting);
    m_mode = stored >= 0 && stored <= 2 ? static_cast<ClockMode>(stored) : ClockMode::Time;
}

void ClockDisplay::saveClockMode() const
{
    m_context.settings.write(clockModeSetting, static_cast<int>(m_mode));
}

void ClockDisplay::start()
{
    tickClock();
    tickHands();
    m_handsTimer.start();
    m_speechTimer.start();
    if (m_mode == ClockMode::Time)
        m_resetTimer.start();
}

void ClockDisplay::tickClock()
{
    m_label->setVisible(m_context.service.clockShown());
    // The text changes once a minute, or with the mode; only then is the label fitted to it again.
    const QString text = clockLabelText(m_mode, m_context.platform.clock->now());
    if (!m_labelFitted || text != m_label->text()) {
        m_label->setText(text);
        m_label->adjustSize();
        m_labelFitted = true;
    }
    const bool analog = m_mode == ClockMode::Analog;
    const bool faceAppears = analog && m_face->isHidden();
    // A move, even to where it is, makes the window work out again what covers what at its next paint.
    const QPoint facePlace(0, analog ? 0 : Twips::toPixels(faceHiddenTop));
    if (m_face->pos() != facePlace)
        m_face->move(facePlace);
    // Out of sight it is also hidden, and its hands rest: they are set again as it appears.
    m_face->setVisible(analog);
    if (faceAppears) {
        tickHands();
        m_handsTimer.wake();
    }
}

void ClockDisplay::tickHands()
{
    if (m_face->isHidden())
        return;
    m_face->setHands(clockHands(m_context.platform.clock->now().time()));
}

void ClockDisplay::refreshSpeechTime()
{
    m_spoken.refreshSpeechTime(m_context.platform.clock->now().addMSecs(-m_speechTimer.sinceTick()).time());
}

void ClockDisplay::labelLeftReleased()
{
    switch (m_mode) {
    case ClockMode::Time:
        setMode(ClockMode::Date);
        m_resetTimer.start();
        break;
    case ClockMode::Date:
        setMode(ClockMode::Analog);
        m_resetTimer.stop();
        break;
    case ClockMode::Analog:
        setMode(ClockMode::Time);
        break;
    }
}

void ClockDisplay::setMode(ClockMode mode)
{
    m_mode = mode;
    // Shown at once rather than at the next tick.
    tickClock();
}

void ClockDisplay::askAlarm()
{
    m_alarm.setAlarmInteractive(&m_mainWindow);
    emit alarmAsked();
}

void ClockDisplay::faceDoubleClicked()
{
    setMode(ClockMode::Time);
}

void ClockDisplay::faceMouseMoved()
{
    if (m_mode == ClockMode::Analog) {
        m_speechTimer.catchUp();
        m_spoken.sayTime();
    }
}
