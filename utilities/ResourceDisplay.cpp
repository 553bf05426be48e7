#include "ResourceDisplay.h"

#include "platform/forms/ReleaseLabel.h"
#include "UtilityHost.h"
#include "core/AppContext.h"
#include "core/CharacterAnimation.h"
#include "core/SoundSequence.h"
#include "core/Voice.h"
#include "platform/forms/TextHalo.h"
#include "platform/forms/Twips.h"
#include "platform/ports/Platform.h"
#include "resources/VoiceNames.h"

namespace {

constexpr int hiddenTopTwips = 2000;
constexpr QSize labelSize { 40, 16 };
constexpr std::array<Resource, 3> kinds { Resource::System, Resource::Gdi, Resource::User };
constexpr std::array<char16_t, 3> letters { u'S', u'G', u'U' };
// While the labels are hidden and the free memory is this many points above the warning level, the idle animation
// may sleep through up to ten seconds of ticks between two readings: a warning comes at most that much later.
constexpr int farAboveWarning = 20;
constexpr int ticksBetweenFarReadings = 20;

} // namespace

ResourceDisplay::ResourceDisplay(AppContext &context, UtilityHost &host)
    : m_context(context)
    , m_host(host)
{
    for (int i = 0; i < 3; ++i) {
        auto *label = new ReleaseLabel(&host.window());
        label->resize(labelSize);
        label->move(labelLeft, Twips::toPixels(hiddenTopTwips));
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setGraphicsEffect(new TextHalo(label));
        label->setAccessibleName(QStringLiteral("ﾘｿｰｽ表示"));
        label->setToolTip(QStringLiteral("ﾘｿｰｽ表示 ｸﾘｯｸで読み上げ"));
        connect(label, &ReleaseLabel::released, this, [this, i] { speak(i); });
        m_labels[static_cast<size_t>(i)] = label;
    }
    paintBlue();
    connect(&context.animation, &CharacterAnimation::labelsToBlue, this, &ResourceDisplay::paintBlue);
}

void ResourceDisplay::start()
{
    if (m_started)
        return;
    m_started = true;
    connect(&m_context.animation, &CharacterAnimation::idleTicked, this, &ResourceDisplay::tick);
}

void ResourceDisplay::tick()
{
    SystemProbe &probe = *m_context.platform.probe;
    std::array<int, 3> free {};
    for (size_t i = 0; i < kinds.size(); ++i)
        free[i] = probe.freeResources(kinds[i]);
    if (m_watch.update(free[0]) == ResourceWatch::Warning::Give) {
        m_context.sequence.afterSequence(this, [this] {
            m_context.voice.playVoice(VoiceNames::ah);
            m_context.voice.playVoice(VoiceNames::taihen);
        });
    }
    m_context.animation.setLowResources(m_watch.low());
    // The captions are kept current even while hidden, so the management panel shows them the moment it opens.
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (free[i] != m_captioned[i]) {
            m_labels[i]->setText(QChar(letters[i]) + QString::number(free[i]) + u'%');
            m_labels[i]->setAccessibleName(m_labels[i]->text());
        }
        m_captioned[i] = free[i];
    }
    const bool shown = m_watch.low() || m_host.resourceDisplayOn();
    showLabels(shown);
    const bool farAbove = !shown && free[0] > m_watch.warningLevel() + farAboveWarning;
    m_context.animation.allowIdleSleep(farAbove ? ticksBetweenFarReadings : 1);
}

void ResourceDisplay::showLabels(bool shown)
{
    for (int i = 0; i < 3; ++i) {
        const QPoint place = labelPlace(i);
        const QPoint target(place.x(), shown ? place.y() : Twips::toPixels(hiddenTopTwips));
        // A move, even to where it is, makes the window work out again what covers what at its next paint.
        if (label(i)->pos() != target)
            label(i)->move(target);
        // Out of sight they are also hidden, so a changed caption costs no repaint.
        label(i)->setVisible(shown);
        if (shown)
            label(i)->raise();
    }
}

void ResourceDisplay::paintBlue()
{
    const QString blue = QStringLiteral("color: blue; background: transparent;");
    for (ReleaseLabel *label : m_labels) {
        if (label->styleSheet() != blue)
            label->setStyleSheet(blue);
    }
}

void ResourceDisplay::speak(int index)
{
    const int value = m_context.platform.probe->freeResources(kinds[static_cast<size_t>(index)]);
    m_context.voice.sayNumber(value);
    m_context.voice.playVoice(VoiceNames::twav_x);
}
