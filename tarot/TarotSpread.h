#pragma once

#include <QPoint>
#include <QString>

#include <array>
#include <optional>

// The hexagram spread: seven deck positions laid on the table, each with the meaning of its place.
struct SpreadPlace {
    int deckPosition;
    QString caption;
    QPoint cardPosition; // twips, top-left corner of the card
};

// Deck positions 7, 8, 9 form the upward triangle, 16, 17, 18 the downward one, 19 is the centre.
const std::array<SpreadPlace, 7> &spreadPlaces();
std::optional<SpreadPlace> spreadPlaceOf(int deckPosition);

// Where the cards that are not laid go (twips).
inline constexpr QPoint discardPile { 700, 400 };
