#pragma once

#include "CardPictures.h"

class SettingsFile;

// The card colour menu: three exclusive check marks, automatic, low colours and high colours, and the colour set
// that follows the checked one. Kept in the settings file as "-1" (checked) or "0".
class CardColours {
public:
    enum class Mark { Auto, Low, High };

    // Reads the marks; with the automatic mark the set is detected from the display.
    void load(const SettingsFile &settings, int displayBits);
    void save(SettingsFile &settings) const;

    // A choice in the menu: an unchecked item gets the mark, a checked one passes it on (automatic and high
    // colours to low colours, low colours to high colours).
    void choose(Mark item, int displayBits);
    // Choosing high colours on a display of at most 256 colours first shows a warning.
    bool warnsBeforeChoosing(Mark item, int displayBits) const;

    Mark checked() const { return m_checked; }
    ColourSet set() const { return m_set; }

private:
    void check(Mark mark, int displayBits);

    Mark m_checked = Mark::Auto;
    ColourSet m_set = ColourSet::High;
};
