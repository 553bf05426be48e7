#pragma once

#include "TarotCards.h"

#include <QSize>
#include <QString>

// The card pictures in the program directory: a colour-set letter, "HCAR", the card number and "A" (upright) or
// "B" (reversed), or "0" for the back, then ".BMP". The build draws them; users may replace them.
enum class ColourSet { Low, High };

inline QChar colourSetLetter(ColourSet set)
{
    return set == ColourSet::Low ? u'L' : u'H';
}

inline QString cardFaceName(int card, Orientation orientation)
{
    return QStringLiteral("HCAR%1%2.BMP").arg(card).arg(QChar(orientation == Orientation::Upright ? u'A' : u'B'));
}

inline QString cardBackName()
{
    return QStringLiteral("HCAR0.BMP");
}

inline QString cardFaceFile(ColourSet set, int card, Orientation orientation)
{
    return colourSetLetter(set) + cardFaceName(card, orientation);
}

inline QString cardBackFile(ColourSet set)
{
    return colourSetLetter(set) + cardBackName();
}

// The table the cards are laid on: a dark chequered floor seen in perspective.
inline QString tableFile(ColourSet set)
{
    return colourSetLetter(set) + QStringLiteral("TAROTBG.BMP");
}

inline constexpr QSize cardPictureSize { 48, 70 };
inline constexpr QSize tablePictureSize { 477, 370 };

// 2^(bits per pixel) colours; our displays have one colour plane.
inline qint64 displayColourCount(int bitsPerPixel)
{
    return qint64(1) << qBound(0, bitsPerPixel, 62);
}

inline ColourSet detectColourSet(int bitsPerPixel)
{
    return displayColourCount(bitsPerPixel) <= 256 ? ColourSet::Low : ColourSet::High;
}
