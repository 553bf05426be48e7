/*
 * Types strings of keys into a fresh Calculator and checks what it shows, says and warns about.
 * Each character becomes a key through keyOf, typeKeys presses the keys in order, and a Recorder
 * in place of the real output collects what comes back in a KeyRun. The table cases compare the
 * display after each key, while the single tests look at the last display, the voices or the
 * warning count. The last two tests work on Calculator without typeKeys, to see its state after a
 * reset and its reading of display texts.
 */
#include "calc/Calculator.h"
#include "TypedKeys.h"
#include "tests/platform/QtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records what the key machine showed and said.
struct Recorder : CalculatorOutput {
    QStringList voices;
    int divisionWarnings = 0;
    // Keeps the latest text only, so it has to be compared after each key and not once at the end.
    QString shown;
    void showDisplay(const QString &text) override { shown = text; }
    void say(const QString &voice) override { voices << voice; }
    void warnDivisionByZero() override { ++divisionWarnings; }
};

struct KeyRun {
    QStringList displays; // after each key
    QStringList voices;
    int divisionWarnings;
};

// Recorder and calculator live for one call, so two key strings in the same test can't influence
// each other.
KeyRun typeKeys(const QString &keys)
{
    Recorder recorder;
    Calculator calculator(recorder);
    calculator.reset();
    KeyRun run;
    for (const QChar c : keys) {
        calculator.press(keyOf(c));
        // The text pushed to the output and the text display() returns must agree after each key.
        // A key that changed the display without telling the output would fail here.
        EXPECT_EQ(recorder.shown, calculator.display());
        run.displays << calculator.display();
    }
    run.voices = recorder.voices;
    run.divisionWarnings = recorder.divisionWarnings;
    return run;
}

struct DisplayCase {
    const char *name;
    const char16_t *keys;
    // One text per key: "12+3=" has five keys and five displays. A number being typed ends in a
    // point ("12."), a finished operand or result does not ("12").
    QStringList displays;
};

class CalculatorDisplay : public testing::TestWithParam<DisplayCase> { };

TEST_P(CalculatorDisplay, ShowsEachStep)
{
    const DisplayCase &c = GetParam();
    // The lists are compared whole, so a missing or extra step fails as well as a wrong text.
    EXPECT_EQ(typeKeys(QString::fromUtf16(c.keys)).displays, c.displays);
}

// Some rows fix rules that are easy to break. 200+10% shows 0.1 and then gives 200 × 0.1 = 20, not
// 220. 2/3 is cut to 0.666, not rounded to 0.667. After equals the shown 0.333 goes on, so times 3
// gives 0.999, while 1/3X3 keeps the full quotient and gives 1. The lambda turns the names into
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalculatorDisplay,
    testing::Values(
        DisplayCase { "AddTwoNumbers", u"12+3=", { u"1."_qs, u"12."_qs, u"12"_qs, u"3."_qs, u"15"_qs } },
        DisplayCase { "LeadingZeroStays", u"05", { u"0."_qs, u"05."_qs } },
        DisplayCase { "NegativeFirstEntry", u"-5+1=", { u""_qs, u"-5."_qs, u"-5"_qs, u"1."_qs, u"-4"_qs } },
        DisplayCase { "PointThenDigits", u".5+1=", { u"0."_qs, u"0.5"_qs, u"0.5"_qs, u"1."_qs, u"1.5"_qs } },
        DisplayCase { "NegativePointEntry", u"-.5=", { u""_qs, u"-0."_qs, u"-0.5"_qs, u"-0.5"_qs } },
        DisplayCase { "MinusAfterOperatorNegatesEntry", u"5+-3=", { u"5."_qs, u"5"_qs, u"5"_qs, u"-3."_qs, u"2"_qs } },
        DisplayCase { "MinusAfterEqualsSubtracts", u"5=-2=", { u"5."_qs, u"5"_qs, u"5"_qs, u"2."_qs, u"3"_qs } },
        DisplayCase { "PercentOfProduct",
                      u"50X10%=",
                      { u"5."_qs, u"50."_qs, u"50"_qs, u"1."_qs, u"10."_qs, u"0.1"_qs, u"5"_qs } },
        DisplayCase { "PercentReplacesAddition",
                      u"200+10%=",
                      { u"2."_qs, u"20."_qs, u"200."_qs, u"200"_qs, u"1."_qs, u"10."_qs, u"0.1"_qs, u"20"_qs } },
        DisplayCase { "ThreeDecimalsCut", u"2/3=", { u"2."_qs, u"2"_qs, u"3."_qs, u"0.666"_qs } },
        DisplayCase { "ChainAfterEqualsUsesShownResult",
                      u"1/3=X3=",
                      { u"1."_qs, u"1"_qs, u"3."_qs, u"0.333"_qs, u"0.333"_qs, u"3."_qs, u"0.999"_qs } },
        DisplayCase { "ChainWithoutEqualsKeepsPrecision",
                      u"1/3X3=",
                      { u"1."_qs, u"1"_qs, u"3."_qs, u"0.333"_qs, u"3."_qs, u"1"_qs } },
        DisplayCase { "ChainedOperatorsCalculateAsTheyGo",
                      u"2X3+4=",
                      { u"2."_qs, u"2"_qs, u"3."_qs, u"6"_qs, u"4."_qs, u"10"_qs } },
        DisplayCase { "ClearEntryKeepsOperation",
                      u"12+5E3=",
                      { u"1."_qs, u"12."_qs, u"12"_qs, u"5."_qs, u"0."_qs, u"3."_qs, u"15"_qs } },
        DisplayCase {
            "ClearAllStartsAgain", u"12+C3=", { u"1."_qs, u"12."_qs, u"12"_qs, u"0."_qs, u"3."_qs, u"3"_qs } },
        DisplayCase { "OperatorFirstShowsEmptyResult", u"+", { u""_qs } },
        DisplayCase { "TwelvePlacesFit",
                      u"123456X1000000=",
                      { u"1."_qs, u"12."_qs, u"123."_qs, u"1234."_qs, u"12345."_qs, u"123456."_qs, u"123456"_qs,
                        u"1."_qs, u"10."_qs, u"100."_qs, u"1000."_qs, u"10000."_qs, u"100000."_qs, u"1000000."_qs,
                        u"123456000000"_qs } }),
    [](const testing::TestParamInfo<DisplayCase> &info) { return info.param.name; });

TEST(Calculator, TooLongResultKeepsItsMagnitude)
{
    // 9999999 × 999999 = 9999989000001: cutting it to 12 characters would show a number ten times too small.
    EXPECT_EQ(typeKeys(u"9999999X999999="_qs).displays.last(), u"9.999e+12"_qs);
    // The exponent has to survive into the next calculation: reading the shown text as 9.999 and
    // adding 1 would give 10.999.
    EXPECT_EQ(typeKeys(u"9999999X999999=+1="_qs).displays.last(), u"9.999e+12"_qs);
    // Small results keep their magnitude too: the quotient is about 1.0000002e-14, and its cut
    // mantissa leaves 1e-14.
    EXPECT_EQ(typeKeys(u"1/9999999/9999999="_qs).displays.last(), u"1e-14"_qs);
}

// The first operand stays as the result and can be used further: 8/0= leaves 8, and +1= makes 9
// without a second warning.
TEST(Calculator, DivisionByZeroWarnsAndKeepsTheResult)
{
    const KeyRun run = typeKeys(u"7/0="_qs);
    EXPECT_EQ(run.divisionWarnings, 1);
    EXPECT_EQ(run.displays.last(), u"7"_qs);

    const KeyRun chained = typeKeys(u"8/0=+1="_qs);
    EXPECT_EQ(chained.divisionWarnings, 1);
    EXPECT_EQ(chained.displays.last(), u"9"_qs);
}

// Each key speaks exactly one voice, also where it has nothing to work on, such as the operators
// in a row. No reading of the result follows the voice of "=" here.
TEST(Calculator, KeyVoices)
{
    EXPECT_EQ(typeKeys(u"12+3="_qs).voices,
              (QStringList { u"WAV01"_qs, u"WAV02"_qs, u"WAV102"_qs, u"WAV03"_qs, u"WAV106"_qs }));
    EXPECT_EQ(typeKeys(u"CE.%-X/9"_qs).voices,
              (QStringList { u"WAV100"_qs, u"WAV101"_qs, u"WAV107"_qs, u"WAV108"_qs, u"WAV103"_qs, u"WAV104"_qs,
                             u"WAV105"_qs, u"WAV09"_qs }));
}

// The second percent divides again: 10 becomes 0.1 and then 0.001, and 200 × 0.001 is 0.2. The
// second line shows that the result can be carried on, 0.2 + 1 = 1.2.
TEST(Calculator, DoublePercentStillCalculates)
{
    EXPECT_EQ(typeKeys(u"200+10%%="_qs).displays.last(), u"0.2"_qs);
    EXPECT_EQ(typeKeys(u"200+10%%=+1="_qs).displays.last(), u"1.2"_qs);
}

TEST(Calculator, ResetForgetsEverything)
{
    Recorder recorder;
    Calculator calculator(recorder);
    // Stops with an operation and a second operand pending, so the reset has something of each
    // kind to forget.
    for (const QChar c : u"12+3"_qs)
        calculator.press(keyOf(c));
    calculator.reset();
    EXPECT_EQ(calculator.display(), u"0."_qs);
    EXPECT_EQ(calculator.operandCount(), 0);
    EXPECT_EQ(calculator.lastKey(), Calculator::LastKey::None);
    EXPECT_EQ(calculator.pendingOp(), Calculator::PendingOp::None);
    // An operator on a fresh calculator shows an empty text. A number here would mean that an
    // operand outlived the reset.
    calculator.press(keyOf(u'+'));
    EXPECT_EQ(calculator.display(), u""_qs);
}

TEST(Calculator, NumbersFromDisplayTexts)
{
    // Texts without a complete number still have a value: a lone minus and the empty text count as
    // 0, and an exponent cut off after its sign is dropped, leaving 9.999.
    const std::pair<const char16_t *, double> cases[]
        = { { u"12.", 12 }, { u"-5.", -5 }, { u"05.", 5 },          { u"0.333", 0.333 },  { u"-0.", 0 },
            { u"-", 0 },    { u"", 0 },     { u"1.5e+20", 1.5e20 }, { u"9.999e+", 9.999 } };
    for (const auto &[text, number] : cases)
        EXPECT_DOUBLE_EQ(Calculator::numberFromText(QString::fromUtf16(text)), number)
            << QString::fromUtf16(text).toStdString();
}

} // namespace
