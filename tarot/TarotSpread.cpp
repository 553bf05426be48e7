/*
 * Holds the seven places of the spread in one fixed table and finds a place by its deck position.
 */
#include "TarotSpread.h"

const std::array<SpreadPlace, 7> &spreadPlaces()
{
    // The window pairs captions with their rectangles by index, so the order here must match its
    // list.
    static const std::array<SpreadPlace, 7> places { {
        { 7, QStringLiteral("問題の過去の状況 現在に至る原因"), { 1920, 930 } },
        { 8, QStringLiteral("問題の現在の状況"), { 3450, 3420 } },
        { 9, QStringLiteral("問題の近未来の状況"), { 390, 3390 } },
        { 16, QStringLiteral("本人の願望、姿勢"), { 3450, 1890 } },
        { 17, QStringLiteral("本人の周囲の状況対人関係"), { 390, 1890 } },
        { 18, QStringLiteral("とるべき手段、対応策、その可能性"), { 1920, 4500 } },
        { 19, QStringLiteral("問題の最終予想"), { 1920, 2700 } },
    } };
    return places;
}

// Empty for the 15 positions that are not laid, which the deal takes as the sign to discard the
// card.
std::optional<SpreadPlace> spreadPlaceOf(int deckPosition)
{
    for (const SpreadPlace &place : spreadPlaces()) {
        if (place.deckPosition == deckPosition)
            return place;
    }
    return std::nullopt;
}
