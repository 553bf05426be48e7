#pragma once

#include "resources/ResourceNames.h"

#include <QPoint>

#include <array>

// The pictures of the main window's panels and of the drop's action row at their places in the client area: the
// main window shows them there and the guide draws them there.
namespace PanelIcons {

struct Place {
    const ResourceNames::Picture *picture;
    QPoint shownAt;
};

inline constexpr Place tarot { &ResourceNames::tarotIcon, { 60, 3 } };
inline constexpr std::array pockets { Place { &ResourceNames::pocketEmpty, { 0, 96 } },
                                      Place { &ResourceNames::pocketEmpty, { 32, 96 } },
                                      Place { &ResourceNames::pocketEmpty, { 64, 96 } } };
inline constexpr Place composer { &ResourceNames::composerIcon, { 96, 96 } };
inline constexpr Place calculator { &ResourceNames::calculatorIcon, { 96, 64 } };
inline constexpr Place calendar { &ResourceNames::calendarIcon, { 96, 32 } };
inline constexpr Place burn { &ResourceNames::burnIcon, { 0, 96 } };
inline constexpr Place exit { &ResourceNames::exitIcon, { 32, 96 } };
inline constexpr Place restart { &ResourceNames::restartIcon, { 80, 96 } };

// The drop's action row shares the top row of the panels; its burn icon is the storage panel's.
inline constexpr std::array actionRow { burn, Place { &ResourceNames::keepIcon, { 32, 96 } },
                                        Place { &ResourceNames::peekIcon, { 64, 96 } },
                                        Place { &ResourceNames::extractIcon, { 96, 96 } } };

} // namespace PanelIcons
