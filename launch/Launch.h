#pragma once

// The LaunchButton control: its instance data, the library-wide state shared by every button, and the library's
// pieces that the control procedure calls.
#include "platform/forms/ControlInterface.h"

#include <cstddef>

#define LAUNCH_EXPORT extern "C" __attribute__((visibility("default")))

// The 26 bytes the host keeps for every button, at the offsets the property records name.
#pragma pack(push, 1)
struct LaunchData {
    HICON Icon; // 0 = none: the library's default icon is drawn
    HLSTR Path;
    WORD Style;
    WORD Emboss;
    WORD ToolTip;
    WORD ScreenSaver;
    WORD FocusFlush;
    WORD IconStretch;
    HLSTR Wav;
    HLSTR AboutText;
};
#pragma pack(pop)

static_assert(sizeof(LaunchData) == 26);
static_assert(offsetof(LaunchData, Path) == 2 && offsetof(LaunchData, Style) == 6 && offsetof(LaunchData, Emboss) == 8
              && offsetof(LaunchData, ToolTip) == 10 && offsetof(LaunchData, ScreenSaver) == 12
              && offsetof(LaunchData, FocusFlush) == 14 && offsetof(LaunchData, IconStretch) == 16
              && offsetof(LaunchData, Wav) == 18 && offsetof(LaunchData, AboutText) == 22);

// Positions in the property list.
enum PropertyIndex : WORD {
    PropCaption = 12,
    PropPath = 25,
    PropStyle = 26,
    PropToolTip = 27,
    PropEmboss = 28,
    PropScreenSaver = 29,
    PropFocusFlush = 30,
    PropIconStretch = 31,
    PropWav = 32,
    PropAbout = 33,
};

enum EventIndex : WORD { EventClick = 0, EventDblClick = 1 };

enum ButtonStyle : WORD { IconAndCaption = 0, CaptionOnly = 1, IconOnly = 2 };

enum TimerId : UINT { TipTimer = 1, FlashTimer = 2 };

enum ResourceId : UINT {
    AboutIcon = 100,
    DefaultButtonIcon = 101,
    ScreenSaverIcon = 102,
    PaletteBitmap = 8000,
    PalettePressedBitmap = 8001,
    PaletteMonochromeBitmap = 8003,
    PaletteEgaBitmap = 8006,
};

struct LibraryState {
    HINSTANCE ModuleInstance = 0;
    HICON DefaultIcon = 0;
    int InitCount = 0;
    bool AboutClassRegistered = false;
    bool AboutOpen = false;
    HWND TipWindow = 0;
    HWND TipOwner = 0;
    WNDPROC TipStaticProc = nullptr;
};

LibraryState &library();

extern const MODEL launchModel;
extern const RESOURCE launchResources[];

// Painting.cpp
void drawButton(HCTL control, HWND hwnd, const DRAWITEMSTRUCT &item);
void flashFace(HCTL control, HWND hwnd);

// ToolTip.cpp
void createToolTip(HCTL control, HWND hwnd);
// Destroys the tool tip; with FocusRepaint::Yes the focused window under it is repainted first.
enum class FocusRepaint { No, Yes };
void destroyToolTip(FocusRepaint repaint);

// About.cpp
HWND openAboutPopup();

LAUNCH_EXPORT LRESULT LAUNCHCTLPROC(HCTL control, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LAUNCH_EXPORT LRESULT TOOLTIPWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LAUNCH_EXPORT LRESULT ABOUTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LAUNCH_EXPORT BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LAUNCH_EXPORT LRESULT PATHWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LAUNCH_EXPORT BOOL VBINITCC(UINT version, BOOL runtime);
LAUNCH_EXPORT void VBTERMCC(void);
LAUNCH_EXPORT const MODELINFO *VBGETMODELINFO(UINT version);
LAUNCH_EXPORT int WEP(int parameter);
