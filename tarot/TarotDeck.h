#pragma once

#include "TarotCards.h"

#include <array>

class Clock;
class Random;

// The 22 cards in their order after shuffling: row p (deck position 1..22) holds a card number, how it lies and
// whether the user has turned it face up.
class TarotDeck {
public:
    struct Row {
        int card = 0;
        Orientation orientation = Orientation::Upright;
        bool turned = false;
    };

    // Card i at position i; orientations and turned flags are kept.
    void initialise();
    // Re-seeds from the clock, swaps every row with a random one of all 22, then draws each orientation.
    void shuffle(Random &random, const Clock &clock);

    const Row &at(int position) const { return m_rows.at(size_t(position - 1)); }
    void markTurned(int position) { m_rows.at(size_t(position - 1)).turned = true; }

private:
    std::array<Row, tarotCardCount> m_rows {};
};
