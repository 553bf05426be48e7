#include "platform/forms/SystemFont.h"
#include "tests/support/GlyphInk.h"

#include <QApplication>

#include <gtest/gtest.h>

// The system font at the pixel sizes her windows use keeps every underscore ("FILE_X") and every stem visible.
class SystemFontTest : public ::testing::TestWithParam<int> { };

TEST_P(SystemFontTest, DrawsUnderscoresAndStems)
{
    useSystemFont();
    QFont font = QApplication::font();
    font.setPixelSize(GetParam());
    EXPECT_LT(GlyphInk::underscoreDarkness(font), 200) << "the underscore is not drawn";
    EXPECT_GE(GlyphInk::stemShare(font), 0.7) << "the stem of D is not drawn";
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, SystemFontTest, ::testing::Values(9, 10, 11, 12, 13, 14, 16, 18));
