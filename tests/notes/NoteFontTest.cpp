#include "notes/NoteFont.h"
#include "tests/support/GlyphInk.h"

#include <gtest/gtest.h>

// The note's face at each of the composer's sizes keeps every underscore and the stem of "D" ("EDITED").
class NoteFontTest : public ::testing::TestWithParam<double> { };

TEST_P(NoteFontTest, DrawsUnderscoresAndStems)
{
    const QFont font = noteFont(GetParam());
    EXPECT_LT(GlyphInk::underscoreDarkness(font), 200) << "the underscore is not drawn";
    EXPECT_GE(GlyphInk::stemShare(font), 0.7) << "the stem of D is not drawn";
}

INSTANTIATE_TEST_SUITE_P(ComposerSizes, NoteFontTest, ::testing::Values(8.25, 12.0, 13.5, 15.0, 16.5));
