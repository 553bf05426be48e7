/*
 * Checks the range and rough balance of the generated numbers, and that a seed fixes the sequence.
 */
#include "platform/ports/MersenneRandom.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MersenneRandom, UniformInTheHalfOpenUnitInterval)
{
    MersenneRandom random;
    int below = 0;
    constexpr int draws = 100'000;
    for (int i = 0; i < draws; ++i) {
        const double value = random.next();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        below += value < 0.5;
    }
    // Accepts 50,000 plus or minus 2,000; the standard deviation is about 158, so an even
    // generator practically never strays that far.
    EXPECT_NEAR(below, draws / 2, draws / 50);
}

TEST(MersenneRandom, TheSameSeedRepeatsTheSequence)
{
    MersenneRandom random;
    const auto draw = [&random] {
        std::vector<double> values;
        for (int i = 0; i < 5; ++i)
            values.push_back(random.next());
        return values;
    };
    random.seed(1994);
    const std::vector<double> first = draw();
    random.seed(1994);
    EXPECT_EQ(draw(), first);
    random.seed(1995);
    EXPECT_NE(draw(), first);
}
