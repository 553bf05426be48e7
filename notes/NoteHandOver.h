#pragma once

#include "NoteCodes.h"

#include <QString>

#include <array>
#include <optional>

inline constexpr int noteSlotCount = 5;

// What the note windows, the editor and the composer hand each other. One record lives for the whole run; the
// main program owns it. Slots are numbered 1 to 5.
class NoteHandOver {
public:
    // The text and look the next created note gets, kept as the user types.
    QString composerText;
    NoteLook composerLook = NoteLook::composerStart();
    // A deleted note hands its text back after what is being typed, a blank line between, so nothing typed is
    // lost; its look comes back only into an empty composer.
    void handBackDeleted(const QString &text, const NoteLook &look);

    // The note the editor works on (0 for none) and the text it handed back (empty for no change).
    int editedNoteNumber = 0;
    QString editedText;

    bool inUse(int slot) const { return m_inUse.at(index(slot)); }
    void setInUse(int slot, bool inUse) { m_inUse.at(index(slot)) = inUse; }
    // The first slot not in use, in slot order.
    std::optional<int> findFreeSlot() const;

    // Set while the note window of the slot is open.
    bool windowOpen(int slot) const { return m_windowOpen.at(index(slot)); }
    void setWindowOpen(int slot, bool open) { m_windowOpen.at(index(slot)) = open; }

    static bool isSlot(int slot) { return slot >= 1 && slot <= noteSlotCount; }

private:
    static size_t index(int slot) { return static_cast<size_t>(slot - 1); }

    std::array<bool, noteSlotCount> m_inUse {};
    std::array<bool, noteSlotCount> m_windowOpen {};
};
