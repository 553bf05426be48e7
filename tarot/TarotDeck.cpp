/*
 * Numbers the cards, then mixes them by swaps and draws their orientations from the same freshly
 * seeded random source.
 */
#include "TarotDeck.h"

#include "platform/ports/Clock.h"
#include "platform/ports/Random.h"

#include <utility>

void TarotDeck::initialise()
{
    for (int i = 0; i < tarotCardCount; ++i)
        m_rows[size_t(i)].card = i + 1;
}

void TarotDeck::shuffle(Random &random, const Clock &clock)
{
    random.seed(static_cast<unsigned>(clock.now().toMSecsSinceEpoch()));
    for (Row &row : m_rows) {
        // The draw must stay below 1: 0.5 gives index 11, but 1.0 would give 22, which at rejects.
        const auto j = static_cast<size_t>(tarotCardCount * random.next());
        std::swap(row.card, m_rows.at(j).card);
    }
    for (Row &row : m_rows)
        row.orientation = static_cast<int>(2 * random.next() + 1) == 1 ? Orientation::Upright : Orientation::Reversed;
}
