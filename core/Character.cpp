/*
 * Keeps the cell on show and swaps three poses for their variants in the alternate minutes.
 */
#include "Character.h"

#include "resources/CellNames.h"

void Character::showCell(int n)
{
    if (m_altMinutes) {
        if (n == Cell::neutral)
            n = Cell::neutralTilted;
        else if (n == Cell::neutralBlink)
            n = Cell::asking;
        else if (n == Cell::giggling)
            n = Cell::wink;
    }
    // Stored before the signal, so a slot reading currentCell() gets the swapped cell.
    m_currentCell = n;
    emit cellShown(n);
}

bool Character::isAltMinute(int minute)
{
    return (minute >= 0 && minute <= 10) || (minute >= 20 && minute <= 30) || (minute >= 40 && minute <= 50);
}
