/*
 * Checks how the deck is shuffled, which deck positions are laid out in the spread, and which
 * picture file belongs to a card. Scripted random numbers make the shuffle predictable: it first
 * takes one draw per row for the swaps, then one per row for the orientations. The tests with the
 * real generator rely on the shuffle seeding it from the clock, so a fixed fake clock repeats a
 * reading.
 */
#include "tarot/TarotDeck.h"
#include "platform/ports/MersenneRandom.h"
#include "tarot/CardPictures.h"
#include "tarot/TarotSpread.h"
#include "tests/platform/QtPrinters.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<int> cardsOf(const TarotDeck &deck)
{
    std::vector<int> cards;
    for (int p = 1; p <= tarotCardCount; ++p)
        cards.push_back(deck.at(p).card);
    return cards;
}

TEST(TarotDeck, EverySwapDrawsFromAllRows)
{
    FakeRandom random;
    for (int i = 0; i < tarotCardCount; ++i)
        random.queue({ 0.0 });
    for (int i = 0; i < tarotCardCount; ++i)
        random.queue({ i % 2 ? 0.7 : 0.2 });
    FakeClock clock;
    TarotDeck deck;
    deck.initialise();
    deck.shuffle(random, clock);

    // Each step swaps its row with row 1, which has already been visited: card 22 ends on top, the rest move down.
    std::vector<int> expected { 22 };
    for (int card = 1; card <= 21; ++card)
        expected.push_back(card);
    EXPECT_EQ(cardsOf(deck), expected);
    for (int p = 1; p <= tarotCardCount; ++p)
        EXPECT_EQ(deck.at(p).orientation, p % 2 ? Orientation::Upright : Orientation::Reversed) << p;
}

TEST(TarotDeck, VisitedRowsCanBeSwappedAgain)
{
    // r picks row int(22 r) + 1: step 1 swaps with row 5, step 2 with row 1, every later step with itself.
    const auto rowPick = [](int row) { return (row - 1) / 22.0 + 0.01; };
    FakeRandom random;
    random.queue({ rowPick(5), rowPick(1) });
    for (int i = 3; i <= tarotCardCount; ++i)
        random.queue({ rowPick(i) });
    // The orientation draws follow the 22 swap draws. 0.49 and 0.5 sit on both sides of the limit:
    // below 0.5 is upright, 0.5 itself is reversed.
    random.queue({ 0.49, 0.5 });
    FakeClock clock;
    TarotDeck deck;
    deck.initialise();
    deck.shuffle(random, clock);

    // Swapping rows 1 and 5 gives 5 2 3 4 1; swapping row 2 with row 1 then gives 2 5 3 4 1.
    std::vector<int> expected { 2, 5, 3, 4, 1 };
    for (int card = 6; card <= 22; ++card)
        expected.push_back(card);
    EXPECT_EQ(cardsOf(deck), expected);
    EXPECT_EQ(deck.at(1).orientation, Orientation::Upright);
    EXPECT_EQ(deck.at(2).orientation, Orientation::Reversed);
}

TEST(TarotDeck, SameClockSameReading)
{
    FakeClock clock;
    MersenneRandom random;
    // The generator is shared between calls, so equal results show that the shuffle reseeds it
    // rather than continuing its sequence.
    const auto shuffled = [&] {
        TarotDeck deck;
        deck.initialise();
        deck.shuffle(random, clock);
        std::vector<std::pair<int, Orientation>> laid;
        for (const SpreadPlace &place : spreadPlaces())
            laid.emplace_back(deck.at(place.deckPosition).card, deck.at(place.deckPosition).orientation);
        return laid;
    };
    const auto first = shuffled();
    EXPECT_EQ(shuffled(), first);
    clock.advance(1);
    EXPECT_NE(shuffled(), first);
}

TEST(TarotDeck, EachShuffleReseedsFromTheClock)
{
    FakeClock clock;
    FakeRandom random;
    TarotDeck deck;
    deck.initialise();
    deck.shuffle(random, clock);
    clock.advance(1500);
    deck.initialise();
    deck.shuffle(random, clock);
    ASSERT_EQ(random.seeds().size(), size_t(2));
    EXPECT_NE(random.seeds()[0], random.seeds()[1]);
}

TEST(TarotDeck, ShuffleKeepsEveryCardOnce)
{
    FakeClock clock;
    MersenneRandom random;
    TarotDeck deck;
    deck.initialise();
    deck.shuffle(random, clock);
    std::vector<int> cards = cardsOf(deck);
    // Once sorted, a complete deck reads 1 to 22; a lost or doubled card would shift a value.
    std::sort(cards.begin(), cards.end());
    for (int i = 0; i < tarotCardCount; ++i)
        EXPECT_EQ(cards[size_t(i)], i + 1);
}

TEST(TarotSpread, LaidPositionsAndDiscards)
{
    std::vector<int> laid;
    for (int p = 1; p <= tarotCardCount; ++p) {
        if (spreadPlaceOf(p))
            laid.push_back(p);
    }
    EXPECT_EQ(laid, (std::vector<int> { 7, 8, 9, 16, 17, 18, 19 }));
    EXPECT_EQ(spreadPlaceOf(19)->caption, u"問題の最終予想"_qs);
    // Spread places are in twips, 15 to a pixel: (1920, 930) is pixel (128, 62).
    EXPECT_EQ(spreadPlaceOf(7)->cardPosition, QPoint(1920, 930));
}

TEST(CardPictures, FileNames)
{
    EXPECT_EQ(cardFaceFile(ColourSet::Low, 1, Orientation::Upright), u"LHCAR1A.BMP"_qs);
    EXPECT_EQ(cardFaceFile(ColourSet::High, 22, Orientation::Reversed), u"HHCAR22B.BMP"_qs);
    EXPECT_EQ(cardBackFile(ColourSet::Low), u"LHCAR0.BMP"_qs);
    // The name without the leading colour set letter, as the missing-picture message shows it.
    EXPECT_EQ(cardFaceName(13, Orientation::Reversed), u"HCAR13B.BMP"_qs);
}

TEST(CardPictures, ColourSetFromTheDisplay)
{
    // The cases 8 and 15 enclose the change from the low to the high set.
    const std::pair<int, ColourSet> cases[]
        = { { 1, ColourSet::Low },   { 4, ColourSet::Low },   { 8, ColourSet::Low },  { 15, ColourSet::High },
            { 16, ColourSet::High }, { 24, ColourSet::High }, { 32, ColourSet::High } };
    for (const auto &[bits, set] : cases)
        EXPECT_EQ(detectColourSet(bits), set) << bits;
    EXPECT_EQ(displayColourCount(8), 256);
    EXPECT_EQ(displayColourCount(16), 65536);
}

} // namespace
