/*
 * Checks the code numbers that stand for a size or a colour, first what each one means and then
 * which one follows it. The meanings are compared row by row with a table; the successor functions
 * are walked from a start code by one parameterised test, with the walks listed at the end.
 */
#include "schedule/StyleCodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CodeMeaning {
    int code;
    double points;
    QColor text;
    QColor background;
};

TEST(StyleCodes, MeaningOfEachCode)
{
    const QColor black(0, 0, 0), white(255, 255, 255), cyan(0, 255, 255), blue(0, 0, 255), yellow(255, 255, 0),
        green(0, 255, 0), red(255, 0, 0);
    // Codes outside 0 to 7 fall back to the meaning of code 0: 8, 9, 99 and -1 all give 12 points,
    // black on white.
    const std::vector<CodeMeaning> table {
        { 0, 12, black, white }, { 1, 8.25, black, black }, { 2, 12, white, white },  { 3, 13.5, cyan, cyan },
        { 4, 18, blue, blue },   { 5, 24, yellow, yellow }, { 6, 12, green, green },  { 7, 12, red, red },
        { 8, 12, black, white }, { 9, 12, black, white },   { 99, 12, black, white }, { -1, 12, black, white },
    };
    for (const CodeMeaning &row : table) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(StyleTable::fontPointSize(row.code), row.points);
        EXPECT_EQ(StyleTable::textColour(row.code), row.text);
        EXPECT_EQ(StyleTable::backgroundColour(row.code), row.background);
    }
}

struct Cycle {
    const char *name;
    int (*next)(int);
    int start;
    std::vector<int> codes;
};

class StyleCycles : public testing::TestWithParam<Cycle> { };

// Each press gives the code of the next size or colour; the walk returns to where it began.
TEST_P(StyleCycles, StepThroughEverySizeOrColour)
{
    // The start code is not part of the expected list. From 0 the font walk gives 3, 4, 5, 1, 2
    // and then 3 again, so 0 is left at once and not revisited.
    const Cycle &cycle = GetParam();
    std::vector<int> codes;
    int code = cycle.start;
    for (size_t i = 0; i < cycle.codes.size(); ++i)
        codes.push_back(code = cycle.next(code));
    EXPECT_EQ(codes, cycle.codes);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, StyleCycles,
    testing::Values(Cycle { "FontFromDefault", StyleTable::nextFontCode, 0, { 3, 4, 5, 1, 2, 3 } },
                    Cycle { "FontFromLargeCode", StyleTable::nextFontCode, 9, { 3 } },
                    Cycle { "TextColour", StyleTable::nextForeCode, 0, { 7, 6, 5, 4, 3, 2, 1, 7 } },
                    Cycle { "TextColourFromCodeNine", StyleTable::nextForeCode, 9, { 7 } },
                    Cycle { "Background", StyleTable::nextBackCode, 0, { 1, 7, 6, 5, 4, 3, 2, 1 } },
                    Cycle { "BackgroundFromCodeEight", StyleTable::nextBackCode, 8, { 1 } }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
