/*
 * Checks that resultReading turns a display text into the ordered list of voices that read it
 * aloud in Japanese. Each row gives a display text and the expected voice numbers, and the one
 * test adds the "WAV" prefix and compares the lists.
 */
#include "calc/ResultReading.h"
#include "tests/platform/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The rows fix when a one is spoken. It is left out before ten, hundred and thousand (110 is 202
// 201), but kept before 204 in 10000 and before 203 in 10000000. Hundreds change their sound: 300
// takes 207, 600 and 800 take 206, others 202. A group of zeros gets no place word, so 100000000
// is just 01 205.
struct ReadingCase {
    const char *name;
    const char16_t *display;
    const char16_t *voices; // space-separated, without "WAV"
};

// Holds no state; it differs from the tested function resultReading only in its capital letter.
class ResultReading : public testing::TestWithParam<ReadingCase> { };

TEST_P(ResultReading, ReadsWithPlaceWords)
{
    QStringList expected;
    for (const QString &voice : QString::fromUtf16(GetParam().voices).split(u' ', Qt::SkipEmptyParts))
        expected << u"WAV"_qs + voice;
    // Order and number of voices both count. A zero before the point is spoken, and reading stops
    // at an exponent.
    EXPECT_EQ(resultReading(QString::fromUtf16(GetParam().display)), expected);
}

// 01-09 digits, 201 十, 202 百, 203 千, 204 万, 205 億, 206 ppyaku, 207 byaku, 107 point, 109 minus.
INSTANTIATE_TEST_SUITE_P(
    Results, ResultReading,
    testing::Values(ReadingCase { "Fifteen", u"15", u"201 05" },
                    ReadingCase { "Thousands", u"1234", u"203 02 202 03 201 04" },
                    ReadingCase { "HundredThousand", u"100000", u"201 204" },
                    ReadingCase { "TenThousandWithOne", u"10000", u"01 204" },
                    ReadingCase { "TenMillionWithOne", u"10000000", u"01 203 204" },
                    ReadingCase { "MillionWithoutOne", u"1000000", u"202 204" },
                    ReadingCase { "ManAfterZeros", u"20000000", u"02 203 204" },
                    ReadingCase { "OkuAloneWhenManGroupIsZero", u"100000000", u"01 205" },
                    ReadingCase { "OkuAndMan", u"300050000", u"03 205 05 204" },
                    ReadingCase { "TwelvePlaces", u"123456789012",
                                  u"01 203 02 202 03 201 04 205 05 203 06 206 07 201 08 204 09 203 201 02" },
                    ReadingCase { "Minus", u"-5", u"109 05" }, ReadingCase { "MinusTens", u"-12", u"109 201 02" },
                    ReadingCase { "ZeroPoint", u"0.05", u"00 107 00 05" },
                    ReadingCase { "MinusZeroPoint", u"-0.5", u"109 00 107 05" },
                    ReadingCase { "ThreeDecimals", u"0.333", u"00 107 03 03 03" }, ReadingCase { "Zero", u"0", u"00" },
                    ReadingCase { "Byaku", u"300", u"03 207" }, ReadingCase { "PpyakuAfterSix", u"600", u"06 206" },
                    ReadingCase { "PpyakuAfterEight", u"800", u"08 206" },
                    ReadingCase { "PlainHundreds", u"250", u"02 202 05 201" },
                    ReadingCase { "HundredAndTen", u"110", u"202 201" },
                    ReadingCase { "SanbyakuMan", u"3000000", u"03 207 204" },
                    ReadingCase { "DecimalsAfterInteger", u"10.5", u"201 107 05" },
                    ReadingCase { "ExponentIsNotRead", u"9.999e+12", u"09 107 09 09 09" }),
    [](const testing::TestParamInfo<ReadingCase> &info) { return info.param.name; });

} // namespace
