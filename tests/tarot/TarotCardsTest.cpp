/*
 * Checks the fixed card texts: the 22 cards with their upright and reversed meanings, and the
 * strings built for a card's name, its orientation and its meaning. The first test walks the raw
 * card data; the others compare built text literally, down to full-width spaces and line breaks.
 */
#include "tarot/TarotCards.h"
#include "tests/platform/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(TarotCards, EveryCardHasSixMeaningsEachWay)
{
    QStringList allPhrases;
    for (int n = 1; n <= tarotCardCount; ++n) {
        const TarotCard &card = tarotCard(n);
        EXPECT_FALSE(card.titleLine.isEmpty()) << n;
        ASSERT_EQ(card.upright.size(), meaningsPerOrientation) << n;
        ASSERT_EQ(card.reversed.size(), meaningsPerOrientation) << n;
        for (const QString &phrase : card.upright) {
            EXPECT_TRUE(phrase.startsWith(u"＋ ")) << n;
            // The mark and its space take two characters, so a size above 3 leaves at least two
            // characters of meaning.
            EXPECT_GT(phrase.size(), 3) << n;
        }
        for (const QString &phrase : card.reversed) {
            EXPECT_TRUE(phrase.startsWith(u"－ ")) << n;
            EXPECT_GT(phrase.size(), 3) << n;
        }
        allPhrases << card.upright << card.reversed;
    }
    // Each card is read in its own words.
    allPhrases.removeDuplicates();
    // 22 cards with six meanings in two orientations give 264; a phrase shared by two lists would
    // lower the count.
    EXPECT_EQ(allPhrases.size(), tarotCardCount * meaningsPerOrientation * 2);
}

TEST(TarotCards, NameText)
{
    EXPECT_EQ(cardNameText(1), u"Ⅰ 魔　術　師 [創造]\n　   THE MAGECIAN   "_qs);
    EXPECT_EQ(cardNameText(22), u"０ 　愚    者 [流浪]\n　   THE FOOL    　 "_qs);
    EXPECT_EQ(cardNameText(21), u"XXⅠ　世   界 [達成]\n　   THE WORLD　    "_qs);
}

TEST(TarotCards, OrientationTexts)
{
    EXPECT_EQ(orientationText(Orientation::Upright), u"　  ☆　正位置　☆"_qs);
    EXPECT_EQ(orientationText(Orientation::Reversed), u"　  ★　逆位置　★"_qs);
}

TEST(TarotCards, MeaningTextOfAReversedCard)
{
    EXPECT_EQ(meaningText(1, Orientation::Reversed),
              u"▲逆カード▲　占いの意味\n\n"
              "－ 技術力の不足。\n\n"
              "－ 始まりの失敗、躓き。\n\n"
              "－ 消極的な発想。\n\n"
              "－ 恋愛のきっかけを失う\n\n"
              "－ 迷い、判断ミス。\n\n"
              "－ 独創性の不足。\n"_qs);
}

TEST(TarotCards, MeaningTextOfAnUprightCard)
{
    const QString text = meaningText(1, Orientation::Upright);
    EXPECT_TRUE(text.startsWith(u"▽正カード▽　占いの意味\n\n＋ 発展の想像。\n\n＋ 愛の始まりの予感。\n\n"));
    EXPECT_TRUE(text.endsWith(u"\n\n＋ 異性に愛される。\n"));
}

} // namespace
