/*
 * Computes the window's left edge as panels open and close, remembering on opening what closing
 * needs to undo the shift.
 */
#include "WindowShifts.h"

int WindowShifts::openStorage(int left)
{
    if (left < threshold)
        return left;
    m_storageOrigin = left;
    return left - storageShift;
}

int WindowShifts::closeStorage(int left)
{
    if (m_storageOrigin >= threshold)
        left += storageShift;
    m_storageOrigin = 0;
    return left;
}

int WindowShifts::openComposer(int left)
{
    if (m_composerShift != 0 || left < threshold)
        return left;
    m_composerOrigin = left;
    left -= composerShiftWidth;
    m_composerShift = left;
    return left;
}

// Returns to the remembered place, not relative to left: opened at 6000 it moves to 1100, and
// closing gives 1100 + 4900.
int WindowShifts::closeComposer(int left)
{
    if (m_composerShift != 0 && left + m_composerOrigin >= threshold)
        left = m_composerShift + composerShiftWidth;
    m_composerShift = 0;
    m_composerOrigin = 0;
    return left;
}
