#include "Character.h"

void Character::showCell(int n)
{
    if (m_altMinutes) {
        if (n == 0)
            n = 1;
        else if (n == 18)
            n = 6;
        else if (n == 4)
            n = 8;
    }
    m_currentCell = n;
    emit cellShown(n);
}

bool Character::isAltMinute(int minute)
{
    return (minute >= 0 && minute <= 10) || (minute >= 20 && minute <= 30) || (minute >= 40 && minute <= 50);
}
