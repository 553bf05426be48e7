// The library's resources, found by the Windows layer through the library's instance handle.
#include "Launch.h"

#include "resources/launch/EmbeddedArt.h"

// A const object at namespace scope is private to its source file by default; extern makes this a
// declaration of the shared one.
extern const DLGTEMPLATE aboutDialog;

namespace {

// Taking the array by reference lets the compiler deduce its byte count, which a pointer would
// lose.
template<size_t Size> constexpr RESOURCE picture(UINT type, UINT id, const unsigned char (&bytes)[Size])
{
    return RESOURCE { type, id, nullptr, bytes, Size };
}

} // namespace

// Pictures are entered by number, the dialog by name. New entries belong before the empty one that
// ends the list.
const RESOURCE launchResources[] = {
    picture(RT_GROUP_ICON, AboutIcon, EmbeddedArt::ICON100_ICO),
    picture(RT_GROUP_ICON, DefaultButtonIcon, EmbeddedArt::ICON101_ICO),
    picture(RT_GROUP_ICON, ScreenSaverIcon, EmbeddedArt::ICON102_ICO),
    picture(RT_BITMAP, PaletteBitmap, EmbeddedArt::BMP8000_BMP),
    picture(RT_BITMAP, PalettePressedBitmap, EmbeddedArt::BMP8001_BMP),
    picture(RT_BITMAP, PaletteMonochromeBitmap, EmbeddedArt::BMP8003_BMP),
    picture(RT_BITMAP, PaletteEgaBitmap, EmbeddedArt::BMP8006_BMP),
    RESOURCE { RT_DIALOG, 0, "ABOUTDLG", &aboutDialog, sizeof(DLGTEMPLATE) },
    RESOURCE {},
};
