// LAUNCHCTLPROC: creation and destruction, the click, the file drop, property changes, tool tip timing and help.
#include "DroppedPath.h"
#include "Host.h"
#include "Launch.h"
#include "Texts.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr UINT tipDelay = 600;
constexpr UINT screenSaverBufferSize = 256;
constexpr LRESULT outOfMemory = HOST_ERROR_OUT_OF_MEMORY;

void onCreate(HCTL control)
{
    LaunchData &data = Host::data(control);
    data.AboutText = Host::createString(control, Texts::aboutValue);
    data.Icon = 0;
    Host::setProperty(control, PropFocusFlush, 1);
}

// Gives back what the control holds: the icon, the about text and both timers. The tip window is
// shared through library(), so a tip in view goes too, whichever button it belongs to. Handles are
// zeroed after release so that they cannot be released twice.
void onDestroy(HCTL control, HWND hwnd)
{
    LaunchData &data = Host::data(control);
    if (data.Icon)
        DestroyIcon(data.Icon);
    data.Icon = 0;
    if (library().TipWindow)
        destroyToolTip(FocusRepaint::Yes);
    if (data.AboutText)
        Host::destroyString(data.AboutText);
    data.AboutText = 0;
    KillTimer(hwnd, TipTimer);
    KillTimer(hwnd, FlashTimer);
}

// The icon of the program the command line starts; no icon when it names none.
void loadIconFromPath(HCTL control)
{
    LaunchData &data = Host::data(control);
    if (data.Icon)
        DestroyIcon(data.Icon);
    data.Icon = 0;
    const char *path = Host::text(data.Path);
    if (!path || !*path)
        return;
    // The program's name is a part of the command line, so a buffer of the full length plus the
    // terminator can hold it. If there is no memory, the button is left without an icon.
    const size_t length = std::strlen(path);
    const std::unique_ptr<char[]> program(new (std::nothrow) char[length + 1]);
    if (!program)
        return;
    programPart(path, program.get(), length + 1);
    const HICON icon = ExtractIcon(library().ModuleInstance, program.get(), 0);
    // 1 means the file is not a program: no icon either.
    if (icon > 1)
        Host::data(control).Icon = icon;
}

// Brings the icon and the face into line with a changed property. While the screen saver property
// is on, a new path changes nothing to be seen; the path's icon is loaded once the property is
// turned off.
void onPropertyChanged(HCTL control, HWND hwnd, WPARAM index)
{
    LaunchData &data = Host::data(control);
    switch (index) {
    case PropPath:
        if (data.ScreenSaver)
            return;
        loadIconFromPath(control);
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    case PropStyle:
    case PropEmboss:
    case PropIconStretch:
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    case PropScreenSaver:
        if (data.Icon)
            DestroyIcon(data.Icon);
        data.Icon = 0;
        if (data.ScreenSaver)
            data.Icon = LoadIcon(library().ModuleInstance, ScreenSaverIcon);
        else
            loadIconFromPath(control);
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    default:
        return;
    }
}

void startScreenSaver()
{
    char saver[screenSaverBufferSize];
    GetPrivateProfileString("boot", "SCRNSAVE.EXE", ".", saver, sizeof saver, "system.ini");
    // An empty entry names no saver either, and a name too long to take " S" is not started cut short.
    const size_t length = std::strlen(saver);
    if (std::strcmp(saver, ".") == 0 || length == 0 || length + 2 >= sizeof saver)
        return;
    // The check above leaves room for the two added characters and the terminator: a name of 253
    // characters gives 253 + 2 + 1 = 256 and just fits, one of 254 is refused.
    std::strcat(saver, " S");
    WinExec(saver, SW_SHOW);
}

// The Click event comes first, and the properties are read after it, so changes made by its
// handler already count for this click. A screen saver button ignores its path. The tip timers are
// stopped last, so that no tip opens over what was started.
void onClick(HCTL control, HWND hwnd)
{
    Host::fireEvent(control, EventClick);
    const LaunchData &data = Host::data(control);
    if (const char *wav = Host::text(data.Wav))
        sndPlaySound(wav, SND_ASYNC | SND_NODEFAULT);
    if (data.ScreenSaver)
        startScreenSaver();
    else if (const char *path = Host::text(data.Path))
        WinExec(path, SW_SHOW);
    if (library().TipOwner)
        KillTimer(library().TipOwner, TipTimer);
    KillTimer(hwnd, TipTimer);
}

// Returns false when the dropped name could not be taken for lack of memory.
bool onDrop(HCTL control, HWND hwnd, HDROP drop)
{
    // Without a buffer DragQueryFile returns the length of the name without its terminator, hence
    // the 1. Just the first of the dropped files is taken. Each way out must call DragFinish to
    // free the drop's memory.
    const UINT size = DragQueryFile(drop, 0, nullptr, 0) + 1;
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!memory) {
        DragFinish(drop);
        return false;
    }
    char *path = static_cast<char *>(GlobalLock(memory));
    DragQueryFile(drop, 0, path, size);
    const DroppedPath parts = splitDroppedPath(path);
    if (!isProgramExtension(parts.extension) && !IsProgramFile(path)) {
        MessageBox(GetParent(hwnd), Texts::notAProgram, Texts::dropError, MB_OK | MB_ICONHAND);
    } else {
        Host::setProperty(control, PropScreenSaver, 0);
        // The command line has to be built before the next step, which reuses the buffer for the
        // caption. A dropped "C:\TOOLS\EDIT.EXE" is meant to leave file name and extension as the
        // caption, and that is no longer than the path.
        Host::setText(control, PropPath, commandLineFor(path).c_str());
        std::snprintf(path, size, "%s%s", parts.fileName.c_str(), parts.extension.c_str());
        Host::setText(control, PropCaption, path);
    }
    GlobalUnlock(memory);
    GlobalFree(memory);
    DragFinish(drop);
    return true;
}

void onMouseMove(HCTL control, HWND hwnd)
{
    if (!Host::data(control).ToolTip || !Host::running())
        return;
    LibraryState &state = library();
    if (!state.TipWindow) {
        // Setting a timer that already runs starts its count again, so the tip waits until the
        // pointer has rested for 600 milliseconds.
        SetTimer(hwnd, TipTimer, tipDelay, nullptr);
    } else if (state.TipOwner != hwnd) {
        // Another button's tip: it goes, and the next movement here starts this button's count.
        const HWND owner = state.TipOwner;
        destroyToolTip(FocusRepaint::Yes);
        KillTimer(owner, TipTimer);
    }
}

// The timer is left running once the tip is open: the later ticks are what notice that the pointer
// has gone, and they then remove the tip and stop the timer. With the pointer still on the button
// and the tip in view, a tick does nothing.
void onTipTimer(HCTL control, HWND hwnd)
{
    POINT cursor;
    GetCursorPos(&cursor);
    RECT button;
    GetWindowRect(hwnd, &button);
    if (!PtInRect(&button, cursor)) {
        if (library().TipWindow)
            destroyToolTip(FocusRepaint::Yes);
        KillTimer(hwnd, TipTimer);
    } else if (!library().TipWindow && Host::data(control).ToolTip) {
        createToolTip(control, hwnd);
    }
}

// A button moved off its parent or hidden takes its tip along: a click kills the tip timer, so no tick would find
// the pointer gone, and the tip would stay where the button was.
void onLeftSight(HWND hwnd)
{
    LibraryState &state = library();
    if (!state.TipWindow || state.TipOwner != hwnd)
        return;
    destroyToolTip(FocusRepaint::Yes);
    KillTimer(hwnd, TipTimer);
}

// Compares both rectangles in screen coordinates. A button that still overlaps its parent by a
// strip counts as in sight. One whose left edge lies exactly on the parent's right edge does not,
// as the overlap is empty.
bool outOfSight(HWND hwnd)
{
    RECT button;
    RECT parent;
    RECT overlap;
    GetWindowRect(hwnd, &button);
    GetWindowRect(GetParent(hwnd), &parent);
    return !IntersectRect(&overlap, &button, &parent);
}

// Takes the tip away at a press, whichever button owns it. The owner is noted first, because its
// timer has to be stopped after the tip is gone.
void onButtonDown()
{
    LibraryState &state = library();
    if (!state.TipWindow)
        return;
    const HWND owner = state.TipOwner;
    destroyToolTip(FocusRepaint::No);
    KillTimer(owner, TipTimer);
}

// The request carries the kind in its low byte and the index in the next: 0x0502 is kind 2, index
// 5. Standard entries in the model's tables are recognised by a value within a reserved range, so
// the entry is compared as a number and not followed as a pointer.
bool isStandardItem(WPARAM request, const MODEL &model)
{
    const unsigned kind = request & 0xFF;
    const unsigned index = (request >> 8) & 0xFF;
    const uintptr_t entry = kind == CC_HELP_EVENT ? reinterpret_cast<uintptr_t>(model.events[index])
                                                  : reinterpret_cast<uintptr_t>(model.properties[index]);
    return entry >= STANDARD_ENTRY_MIN && entry <= STANDARD_ENTRY_MAX;
}

// Reached for the control's own events and properties. One of them, PropEmboss, opens the help
// file; for the others nothing happens.
void onHelp(HWND hwnd, WPARAM request)
{
    const unsigned kind = request & 0xFF;
    const unsigned index = (request >> 8) & 0xFF;
    if (kind == CC_HELP_PROPERTY && index == PropEmboss)
        WinHelp(hwnd, Texts::helpFile, HELP_SETCONTENTS, 0);
}

} // namespace

// A case that ends in break also passes its message to the host's default procedure, while one
// that returns keeps it. Timers, the double click, help on the control's own items, drawing and
// measuring are finished here.
LRESULT LAUNCHCTLPROC(HCTL control, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        onCreate(control);
        break;
    case WM_CREATE:
        // Files are accepted in a running program only, so a drop while designing does not alter
        // the button.
        if (Host::running())
            DragAcceptFiles(hwnd, TRUE);
        break;
    case WM_NCDESTROY:
        onDestroy(control, hwnd);
        break;
    case WM_KEYDOWN:
        // Makes Enter act as a click. The notification is posted, so it is handled after the key
        // message is done.
        if (wParam == VK_RETURN)
            PostMessage(hwnd, WM_COMMAND, GetWindowWord(hwnd, GWW_ID), MAKELPARAM(hwnd, BN_CLICKED));
        break;
    case WM_TIMER:
        if (wParam == TipTimer)
            onTipTimer(control, hwnd);
        else if (wParam == FlashTimer)
            flashFace(control, hwnd);
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(control, hwnd);
        break;
    case WM_MOVE:
        if (outOfSight(hwnd))
            onLeftSight(hwnd);
        break;
    case WM_SHOWWINDOW:
        if (!wParam)
            onLeftSight(hwnd);
        break;
    case WM_LBUTTONDOWN:
        onButtonDown();
        break;
    case WM_LBUTTONDBLCLK:
        // Not passed on: the standard button must not see the second press.
        Host::fireEvent(control, EventDblClick);
        return 0;
    case WM_DROPFILES:
        // A refused file that is not a program still counts as handled; the error goes back to the
        // host only when memory ran out.
        if (!onDrop(control, hwnd, static_cast<HDROP>(wParam)))
            return outOfMemory;
        break;
    case CC_PROPERTY_CHANGED:
        onPropertyChanged(control, hwnd, wParam);
        break;
    case CC_POPUP_REQUEST:
        if (wParam == PropAbout)
            return openAboutPopup();
        break;
    case CC_HELP:
        if (isStandardItem(wParam, *reinterpret_cast<const MODEL *>(lParam)))
            break;
        onHelp(hwnd, wParam);
        return 0;
    case CC_DRAWITEM:
        drawButton(control, hwnd, *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return 0;
    case CC_MEASUREITEM: {
        RECT client;
        GetClientRect(hwnd, &client);
        // The item is made as high as the client area, so the owner-drawn face fills the whole
        // button.
        reinterpret_cast<MEASUREITEMSTRUCT *>(lParam)->itemHeight = static_cast<UINT>(client.bottom);
        return 0;
    }
    case CC_COMMAND:
        if (HIWORD(lParam) == BN_CLICKED)
            onClick(control, hwnd);
        break;
    default:
        break;
    }
    return Host::defaultProc(control, hwnd, message, wParam, lParam);
}
