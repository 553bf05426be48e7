// What the host learns about LaunchButton, the library's load and its uses.
#include "Host.h"
#include "Launch.h"

namespace {

// "first\0second\0third\0" and the literal's own terminator end the list.
constexpr char styleTexts[] = "Icon + Caption\0Caption only\0Icon only\0";

const PROPINFO pathInfo { "Path", 0x00012601, 2, 0, nullptr, 0 };
const PROPINFO styleInfo { "Style", 0x00012606, 6, 0, styleTexts, 2 };
const PROPINFO toolTipInfo { "ToolTip", 0x00012604, 10, 0, nullptr, 0 };
const PROPINFO embossInfo { "Emboss", 0x00012604, 8, 0, nullptr, 0 };
const PROPINFO screenSaverInfo { "ScreenSaver", 0x00012604, 12, 0, nullptr, 0 };
const PROPINFO focusFlushInfo { "FocusFlush", 0x00012204, 14, 0, nullptr, 0 };
const PROPINFO iconStretchInfo { "IconStretch", 0x00012604, 16, 0, nullptr, 0 };
const PROPINFO wavInfo { "Wav", 0x00012601, 18, 0, nullptr, 0 };
// (情報)
const PROPINFO aboutInfo { "\x28\x8f\xee\x95\xf1\x29", 0x00002001, 22, 0, nullptr, 0 };

// A standard property or event n of the host is entered as the 16-bit complement of n.
template<class Entry> Entry standard(unsigned n)
{
    return reinterpret_cast<Entry>(static_cast<uintptr_t>(0xFFFF - n));
}

const PPROPINFO properties[] = {
    standard<PPROPINFO>(0), // CtlName
    standard<PPROPINFO>(1), // Index
    standard<PPROPINFO>(3), // BackColor
    standard<PPROPINFO>(5), // Left
    standard<PPROPINFO>(6), // Top
    standard<PPROPINFO>(7), // Width
    standard<PPROPINFO>(8), // Height
    standard<PPROPINFO>(10), // Visible
    standard<PPROPINFO>(20), // Parent
    standard<PPROPINFO>(21), // DragMode
    standard<PPROPINFO>(22), // DragIcon
    standard<PPROPINFO>(25), // Tag
    standard<PPROPINFO>(12), // Caption
    standard<PPROPINFO>(13), // FontName
    standard<PPROPINFO>(14), // FontBold
    standard<PPROPINFO>(15), // FontItalic
    standard<PPROPINFO>(16), // FontStrike
    standard<PPROPINFO>(17), // FontUnder
    standard<PPROPINFO>(18), // FontSize
    standard<PPROPINFO>(19), // TabIndex
    standard<PPROPINFO>(24), // TabStop
    standard<PPROPINFO>(9), // Enabled
    standard<PPROPINFO>(11), // MousePointer
    standard<PPROPINFO>(2), // hWnd
    standard<PPROPINFO>(31), &pathInfo,        &styleInfo, &toolTipInfo, &embossInfo, &screenSaverInfo,
    &focusFlushInfo,         &iconStretchInfo, &wavInfo,   &aboutInfo,   nullptr,
};

const PEVENTINFO events[] = {
    standard<PEVENTINFO>(0), // Click
    standard<PEVENTINFO>(1), // DblClick
    standard<PEVENTINFO>(2), // DragDrop
    standard<PEVENTINFO>(3), // DragOver
    nullptr,
};

const MODEL *const models[] = { &launchModel, nullptr };
const MODELINFO modelInfo { 0x0200, models };

__attribute__((constructor)) void libraryLoaded()
{
    LibraryState &state = library();
    state.ModuleInstance = ModuleLoaded("LAUNCH", launchResources);
    state.InitCount = 0;
    state.DefaultIcon = LoadIcon(state.ModuleInstance, DefaultButtonIcon);
}

__attribute__((destructor)) void libraryUnloading()
{
    ModuleUnloading(library().ModuleInstance);
}

} // namespace

const MODEL launchModel {
    0x0200,
    MODEL_FOCUS,
    LAUNCHCTLPROC,
    CS_HREDRAW | CS_VREDRAW,
    WS_BORDER | BS_OWNERDRAW,
    sizeof(LaunchData),
    PaletteBitmap,
    "LaunchBtn",
    "LaunchButton",
    "Button",
    properties,
    events,
    2, // BackColor
    0, // Click
    0xFF,
};

LibraryState &library()
{
    static LibraryState state;
    return state;
}

BOOL VBINITCC(UINT, BOOL runtime)
{
    LibraryState &state = library();
    ++state.InitCount;
    // The about box belongs to the design environment; a running program never registers its class.
    if (!runtime && !state.AboutClassRegistered) {
        WNDCLASS aboutClass {};
        aboutClass.lpfnWndProc = ABOUTWNDPROC;
        aboutClass.hInstance = state.ModuleInstance;
        aboutClass.lpszClassName = "AboutClass";
        if (!RegisterClass(&aboutClass))
            return FALSE;
        state.AboutClassRegistered = true;
    }
    return Host::registerModel(state.ModuleInstance, launchModel);
}

void VBTERMCC(void)
{
    LibraryState &state = library();
    --state.InitCount;
    if (state.InitCount == 0 && state.AboutClassRegistered) {
        DestroyIcon(state.DefaultIcon);
        UnregisterClass("AboutClass", state.ModuleInstance);
    }
}

const MODELINFO *VBGETMODELINFO(UINT)
{
    return &modelInfo;
}

int WEP(int)
{
    return 1;
}
