#pragma once

#include "resources/ResourceNames.h"

#include <array>

// The pictures of the sticky notes, drawn at build time into the program directory: one place for their file
// names and sizes, read by the generator and by the windows that show them.
namespace NotePictureNames {

using Picture = ResourceNames::Picture;

inline constexpr QSize tabSize { 18, 18 };
inline constexpr QSize composerButtonSize { 20, 20 };
inline constexpr QSize editorButtonSize { 24, 24 };

// The note's tab: plain, with its bell, and the two frames of the ringing bell.
inline constexpr Picture plainTab { u"NOTETAB.BMP", tabSize };
inline constexpr Picture bellTab { u"NOTEBELL.BMP", tabSize };
inline constexpr Picture ringingTabA { u"NOTERNGA.BMP", tabSize };
inline constexpr Picture ringingTabB { u"NOTERNGB.BMP", tabSize };

// The composer's picture buttons, in their order on the tool row.
inline constexpr Picture composerDate { u"NCDATE.BMP", composerButtonSize };
inline constexpr Picture composerSize { u"NCSIZE.BMP", composerButtonSize };
inline constexpr Picture composerColour { u"NCCOLOR.BMP", composerButtonSize };
inline constexpr Picture composerBackground { u"NCBACK.BMP", composerButtonSize };
inline constexpr Picture composerCopy { u"NCCOPY.BMP", composerButtonSize };
inline constexpr Picture composerPaste { u"NCPASTE.BMP", composerButtonSize };
inline constexpr Picture composerCut { u"NCCUT.BMP", composerButtonSize };
inline constexpr Picture composerCutAll { u"NCCUTALL.BMP", composerButtonSize };

// The editor's tool buttons.
inline constexpr Picture editorCopy { u"NECOPY.BMP", editorButtonSize };
inline constexpr Picture editorPaste { u"NEPASTE.BMP", editorButtonSize };
inline constexpr Picture editorCut { u"NECUT.BMP", editorButtonSize };
inline constexpr Picture editorCopyAll { u"NECOPYAL.BMP", editorButtonSize };

// The file chooser's decoration.
inline constexpr Picture chooserIcon { u"FILESEL.BMP", { 32, 32 } };

} // namespace NotePictureNames
