/*
 * Checks how the tarot colour choice is loaded, changed and saved. CardColours keeps a checked
 * mark (automatic, low or high) and the colour set that results from it; under automatic the set
 * depends on the display's colour depth, which the tests pass in. Settings go through a real file
 * in a temporary directory, so stored values are read back as text.
 */
#include "tarot/CardColours.h"
#include "core/settings/SettingsFile.h"
#include "platform/ports/AtomicFileSaver.h"
#include "tests/platform/QtPrinters.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

namespace {

using Mark = CardColours::Mark;
constexpr int trueColour = 24;
constexpr int paletted = 8;

class CardColoursTest : public testing::Test {
protected:
    TempProgramDir directory;
    AtomicFileSaver saver;
    // Uses the directory and the saver, so both must be declared above it.
    SettingsFile settings { directory.filePath(u"TAVISUP.INI"_qs), saver, NewFileMode::Private };

    // The default "missing" tells a key that was never written from one stored as 0.
    QString stored(const QString &key) const { return settings.readSettingString(u"TAROT_DATA", key, u"missing"_qs); }
};

TEST_F(CardColoursTest, FreshFileDetectsTheSet)
{
    CardColours colours;
    colours.load(settings, paletted);
    EXPECT_EQ(colours.checked(), Mark::Auto);
    EXPECT_EQ(colours.set(), ColourSet::Low);
    // Loading again on the same object works out the set anew: 8 bits gave low colours, 16 are
    // enough for high.
    colours.load(settings, 16);
    EXPECT_EQ(colours.set(), ColourSet::High);
}

TEST_F(CardColoursTest, StoredMarks)
{
    struct Case {
        const char16_t *out, *low, *high;
        Mark checked;
        ColourSet set;
    };
    // COLOR_OUT is looked at first, and any value but 0 means automatic, so 1, -1, -1 gives Auto.
    // With COLOR_OUT at 0, high wins over low when both are set, as in 0, -1, -1. Three zeros give
    // low colours.
    const Case cases[] = {
        { u"-1", u"0", u"0", Mark::Auto, ColourSet::High }, { u"0", u"-1", u"0", Mark::Low, ColourSet::Low },
        { u"0", u"0", u"-1", Mark::High, ColourSet::High }, { u"1", u"-1", u"-1", Mark::Auto, ColourSet::High },
        { u"0", u"0", u"0", Mark::Low, ColourSet::Low },    { u"0", u"-1", u"-1", Mark::High, ColourSet::High },
    };
    for (const Case &c : cases) {
        settings.writeSetting(u"TAROT_DATA", u"COLOR_OUT", QString::fromUtf16(c.out));
        settings.writeSetting(u"TAROT_DATA", u"COLOR_LOW", QString::fromUtf16(c.low));
        settings.writeSetting(u"TAROT_DATA", u"COLOR_HI", QString::fromUtf16(c.high));
        CardColours colours;
        colours.load(settings, trueColour);
        // On failure the three stored values are printed in a row, such as "0-1-1", to show which
        // case it was.
        EXPECT_EQ(colours.checked(), c.checked)
            << QString::fromUtf16(c.out).toStdString() << QString::fromUtf16(c.low).toStdString()
            << QString::fromUtf16(c.high).toStdString();
        EXPECT_EQ(colours.set(), c.set);
    }
}

TEST_F(CardColoursTest, MenuChoicesAreExclusive)
{
    struct Step {
        Mark chosen;
        Mark checked;
        ColourSet set;
    };
    // From automatic on a true-colour display.
    const Step steps[] = {
        { Mark::Auto, Mark::Low, ColourSet::Low }, // checked: passes to low colours
        { Mark::Low, Mark::High, ColourSet::High }, // checked: passes to high colours
        { Mark::High, Mark::Low, ColourSet::Low }, // checked: passes to low colours
        { Mark::High, Mark::High, ColourSet::High }, { Mark::Auto, Mark::Auto, ColourSet::High },
        { Mark::Low, Mark::Low, ColourSet::Low },    { Mark::Auto, Mark::Auto, ColourSet::High },
    };
    CardColours colours;
    colours.load(settings, trueColour);
    // One object goes through all the steps, so each row starts from the mark the row before it
    // left and the order matters. Row three chooses High while it is checked and lands on Low; row
    // four chooses High again, now unchecked, and gets it.
    for (const Step &step : steps) {
        colours.choose(step.chosen, trueColour);
        EXPECT_EQ(colours.checked(), step.checked);
        EXPECT_EQ(colours.set(), step.set);
    }
}

TEST_F(CardColoursTest, HighColoursOnAPalettedDisplayWarnFirst)
{
    CardColours colours;
    colours.load(settings, paletted);
    // Only high colours on a display of 8 bits call for the warning. The question merely reports;
    // it changes no mark.
    EXPECT_TRUE(colours.warnsBeforeChoosing(Mark::High, paletted));
    EXPECT_FALSE(colours.warnsBeforeChoosing(Mark::High, trueColour));
    EXPECT_FALSE(colours.warnsBeforeChoosing(Mark::Low, paletted));
    // Goes through without a warning having been answered: asking the user is left to the caller.
    colours.choose(Mark::High, paletted);
    EXPECT_EQ(colours.set(), ColourSet::High);
    // Taking the mark off high colours does not warn.
    EXPECT_FALSE(colours.warnsBeforeChoosing(Mark::High, paletted));
}

TEST_F(CardColoursTest, SavedAsMinusOneOrZero)
{
    CardColours colours;
    colours.load(settings, trueColour);
    colours.save(settings);
    EXPECT_EQ(stored(u"COLOR_OUT"_qs), u"-1"_qs);
    EXPECT_EQ(stored(u"COLOR_LOW"_qs), u"0"_qs);
    EXPECT_EQ(stored(u"COLOR_HI"_qs), u"0"_qs);
    colours.choose(Mark::High, trueColour);
    colours.save(settings);
    // The old -1 has to be overwritten with 0. Left in the file, it would win over COLOR_HI at the
    // next load and bring automatic back.
    EXPECT_EQ(stored(u"COLOR_OUT"_qs), u"0"_qs);
    EXPECT_EQ(stored(u"COLOR_HI"_qs), u"-1"_qs);
}

} // namespace
