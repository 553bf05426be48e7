#pragma once

#include "resources/ResourceNames.h"

#include <QColor>

#include <array>

// The pictures of the notices and the clock face. CMake reads the file names from this header.
namespace TimeServicePictures {

inline constexpr QSize spriteSize { 32, 32 };

inline constexpr ResourceNames::Picture walkRight { u"WALKR.BMP", spriteSize };
inline constexpr ResourceNames::Picture turned { u"WALKT.BMP", spriteSize };
inline constexpr ResourceNames::Picture walkLeft { u"WALKL.BMP", spriteSize };
inline constexpr ResourceNames::Picture companionRight { u"PETR.BMP", spriteSize };
inline constexpr ResourceNames::Picture companionLeft { u"PETL.BMP", spriteSize };
inline constexpr ResourceNames::Picture soundOn { u"SOUNDON.BMP", spriteSize };
inline constexpr ResourceNames::Picture soundOff { u"SOUNDOFF.BMP", spriteSize };
inline constexpr ResourceNames::Picture clockFace { u"CLOCK.BMP", spriteSize };

inline constexpr std::array all { walkRight,     turned,  walkLeft, companionRight,
                                  companionLeft, soundOn, soundOff, clockFace };

// BMP keeps no transparency: pixels of this colour are see-through, as in an icon's mask.
inline constexpr QRgb transparentKey = qRgb(255, 0, 255);

} // namespace TimeServicePictures
