/*
 * Keeps exactly one of three colour marks checked and derives the picture set from it. Loading and
 * menu choices both end in check, which changes the mark and the set together, so the two agree
 * after either. Saving writes the marks alone, and the set is worked out again at the next load.
 */
#include "CardColours.h"

#include "core/settings/SettingsFile.h"

namespace {

constexpr IntSetting autoSetting { u"TAROT_DATA", u"COLOR_OUT", 1 };
constexpr IntSetting lowSetting { u"TAROT_DATA", u"COLOR_LOW", 0 };
constexpr IntSetting highSetting { u"TAROT_DATA", u"COLOR_HI", 0 };

QString checkText(bool checked)
{
    return checked ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace

// Automatic is tested first and high before low, so a file with several marks still yields one.
// The automatic default of 1 makes a file without these keys start as automatic.
void CardColours::load(const SettingsFile &settings, int displayBits)
{
    // One mark is always checked: a file with none, or with both colour marks, falls back as the set would.
    if (settings.read(autoSetting) != 0)
        check(Mark::Auto, displayBits);
    else if (settings.read(highSetting) != 0)
        check(Mark::High, displayBits);
    else
        check(Mark::Low, displayBits);
}

void CardColours::save(SettingsFile &settings) const
{
    SettingsBatch batch(settings);
    batch.writeSetting(highSetting.section, highSetting.key, checkText(m_checked == Mark::High));
    batch.writeSetting(lowSetting.section, lowSetting.key, checkText(m_checked == Mark::Low));
    batch.writeSetting(autoSetting.section, autoSetting.key, checkText(m_checked == Mark::Auto));
    batch.commit();
}

void CardColours::choose(Mark item, int displayBits)
{
    if (item != m_checked)
        check(item, displayBits);
    else
        check(item == Mark::Low ? Mark::High : Mark::Low, displayBits);
}

bool CardColours::warnsBeforeChoosing(Mark item, int displayBits) const
{
    // With high colours already checked the same choice goes to low colours, so no warning is due.
    return item == Mark::High && m_checked != Mark::High && detectColourSet(displayBits) == ColourSet::Low;
}

void CardColours::check(Mark mark, int displayBits)
{
    m_checked = mark;
    switch (mark) {
    case Mark::Auto:
        // 8 bits give 256 colours and the low set, 16 bits give 65536 and the high one.
        m_set = detectColourSet(displayBits);
        break;
    case Mark::Low:
        m_set = ColourSet::Low;
        break;
    case Mark::High:
        m_set = ColourSet::High;
        break;
    }
}
