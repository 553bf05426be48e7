/*
 * Finds the lowest free slot and returns a deleted note's text to the composer.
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

void NoteHandOver::handBackDeleted(const QString &text, const NoteLook &look)
{
    if (composerText.isEmpty()) {
        composerText = text;
        composerLook = look;
    } else if (!text.isEmpty()) {
        // An empty deleted text adds no trailing blank lines.
        composerText += QStringLiteral("\n\n") + text;
    }
}
