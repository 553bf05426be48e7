// The one tool tip of the library: a light yellow "static" popup under the pointer showing a button's caption.
#include "Host.h"
#include "Launch.h"

#include <cstring>

namespace {

constexpr COLORREF tipColour = RGB(255, 255, 128);
constexpr int belowPointer = 22;

// A stock font needs no deleting. Measuring and painting both use it, so the window's width fits
// the text.
HFONT tipFont()
{
    return static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));
}

} // namespace

void createToolTip(HCTL control, HWND hwnd)
{
    LibraryState &state = library();
    // A tip that is already up stays, even when another button asks; destroyToolTip has to run
    // first.
    if (state.TipWindow)
        return;
    state.TipWindow = CreateWindow("static", "", WS_POPUP | WS_BORDER | SS_CENTER, 0, 0, 0, 0, hwnd, 0,
                                   state.ModuleInstance, nullptr);
    state.TipOwner = hwnd;
    const HWND tip = state.TipWindow;
    SendMessage(tip, WM_SETFONT, tipFont(), TRUE);
    // The replaced procedure is kept because TOOLTIPWNDPROC passes on to it all messages it does
    // not handle.
    state.TipStaticProc
        = reinterpret_cast<WNDPROC>(SetWindowLong(tip, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(TOOLTIPWNDPROC)));

    const HDC hdc = GetDC(tip);
    // WM_SETFONT does not reach a DC obtained here, so the font is selected again before
    // measuring.
    SelectObject(hdc, tipFont());
    const char *caption = Host::text(Host::stringProperty(control, PropCaption));
    if (!caption)
        caption = "";
    SIZE text;
    GetTextExtentPoint(hdc, caption, static_cast<int>(std::strlen(caption)), &text);
    ReleaseDC(tip, hdc);

    POINT place;
    GetCursorPos(&place);
    // The 10 is the padding added to the width. On a screen 640 wide, a text of 100 at pointer 600
    // moves to 530 and ends at the edge.
    if (place.x + text.cx + 10 > GetSystemMetrics(SM_CXSCREEN))
        place.x = GetSystemMetrics(SM_CXSCREEN) - text.cx - 10;
    // The 24 is the 22 below the pointer plus the 2 added to the height. On a screen 480 high, a
    // text of 16 at pointer 470 moves to 440, and the tip covers 462 to 480.
    if (place.y + text.cy + 24 > GetSystemMetrics(SM_CYSCREEN))
        place.y = GetSystemMetrics(SM_CYSCREEN) - text.cy - 24;
    // Showing the tip without activating it leaves the focus with the window that has it.
    SetWindowPos(tip, 0, place.x, place.y + belowPointer, text.cx + 10, text.cy + 2,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetWindowText(tip, caption);
    InvalidateRect(tip, nullptr, TRUE);
    UpdateWindow(tip);
}

void destroyToolTip(FocusRepaint repaint)
{
    LibraryState &state = library();
    if (!state.TipWindow)
        return;
    // A focused button under the tip would keep the tip's hole until it flashes again.
    if (repaint == FocusRepaint::Yes) {
        if (const HWND focus = GetFocus()) {
            RECT tip;
            RECT focused;
            RECT overlap;
            GetWindowRect(state.TipWindow, &tip);
            GetWindowRect(focus, &focused);
            if (IntersectRect(&overlap, &tip, &focused))
                InvalidateRect(focus, nullptr, FALSE);
        }
    }
    DestroyWindow(state.TipWindow);
    // Clearing the handle lets createToolTip make the next tip.
    state.TipWindow = 0;
}

LRESULT TOOLTIPWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC hdc = BeginPaint(hwnd, &paint);
        SelectObject(hdc, tipFont());
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, RGB(0, 0, 0));
        RECT client;
        GetClientRect(hwnd, &client);
        // A caption longer than 255 bytes is shown cut off.
        char text[256];
        GetWindowText(hwnd, text, sizeof text);
        DrawText(hdc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        const HBRUSH brush = CreateSolidBrush(tipColour);
        FillRect(static_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
        // Nonzero tells the system that the background is done; WM_PAINT then draws transparent
        // text over it.
        return 1;
    }
    default:
        return CallWindowProc(library().TipStaticProc, hwnd, message, wParam, lParam);
    }
}
