/*
 * Picks the lowest-numbered free slot, or nothing when all are taken.
 */
#include "NoteHandOver.h"

std::optional<int> NoteHandOver::findFreeSlot() const
{
    for (int slot = 1; slot <= noteSlotCount; ++slot) {
        if (!inUse(slot))
            return slot;
    }
    return std::nullopt;
}
