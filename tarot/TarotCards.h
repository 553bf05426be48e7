#pragma once

#include <QString>
#include <QStringList>

// How a card lies on the table; the values are those of the deck's orientation column.
enum class Orientation { Upright = 1, Reversed = 2 };

inline constexpr int tarotCardCount = 22;
inline constexpr int meaningsPerOrientation = 6;

// One card of the major arcana: its two name lines and its meanings, six for each orientation.
struct TarotCard {
    QString titleLine;
    QString secondLine;
    QStringList upright;
    QStringList reversed;
};

// Card 1..22.
const TarotCard &tarotCard(int number);

// The three texts shown for a laid card: its name, how it lies, and the meanings of that orientation.
QString cardNameText(int number);
QString orientationText(Orientation orientation);
QString meaningText(int number, Orientation orientation);
