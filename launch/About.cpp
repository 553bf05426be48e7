// The design environment's about box, offered through the property (情報), and the unused "PathClass" procedure.
#include "Host.h"
#include "Launch.h"
#include "Texts.h"

#include <iterator>

namespace {

// These ids link the item table below with the texts that ABOUTDLGPROC sets. The OK button must
// keep the value IDOK, as that is the command the procedure closes on.
enum AboutItem : UINT {
    OkButton = IDOK,
    Picture = 100,
    Title = 1000,
    Notice = 1001,
    Credits = 1002,
    Product = 1003,
    VersionNumber = 1004
};

constexpr DWORD centredStatic = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER;
constexpr DWORD leftStatic = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;

// The title, notice, credits and version number given here are placeholders, replaced at
// WM_INITDIALOG. The id Notice occurs twice: SetDlgItemText takes the first item with an id, so
// the centred line must stay ahead of the "Version" label for the label to keep its text.
const DLGITEMTEMPLATE aboutItems[] = {
    { "button", OkButton, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 180, 90, 40, 14, "OK" },
    { "static", Picture, WS_CHILD | WS_VISIBLE | SS_ICON, 15, 15, 18, 20, "#100" },
    { "static", Title, centredStatic, 45, 5, 178, 7, "Title" },
    { "static", Notice, centredStatic, 45, 20, 176, 9, "Notice" },
    { "static", Credits, centredStatic, 6, 55, 219, 35, "Tavisu is the name of this program." },
    { "static", Product, centredStatic, 40, 35, 183, 10, Texts::hostProduct },
    { "static", Notice, leftStatic, 9, 95, 31, 8, "Version" },
    { "static", VersionNumber, leftStatic, 45, 95, 125, 8, "1.00" },
};

} // namespace

// The dialog "ABOUTDLG", found by the host's modal dialog through the library's resources.
extern const DLGTEMPLATE aboutDialog {
    0x90C800C0, 55, 22, 231, 111, Texts::aboutCaption, "System", 8, aboutItems, static_cast<int>(std::size(aboutItems)),
};

// Allows one about box at a time: while AboutOpen is set, a further request gets 0. The popup has
// no size and serves to start the dialog, which ABOUTWNDPROC opens when the popup is shown. The
// flag is cleared again when the popup is destroyed.
HWND openAboutPopup()
{
    LibraryState &state = library();
    if (state.AboutOpen)
        return 0;
    state.AboutOpen = true;
    const HWND popup = CreateWindow("AboutClass", "", WS_POPUP, 0, 0, 0, 0, 0, 0, state.ModuleInstance, nullptr);
    // Without the class (a running program) nothing opens, and nothing stays open.
    if (!popup)
        state.AboutOpen = false;
    return popup;
}

// Showing the popup posts WM_USER, and that message runs the modal dialog. A message that hides
// the popup goes to the default handling and opens nothing.
LRESULT ABOUTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SHOWWINDOW:
        if (!wParam)
            break;
        // The box opens once the host has finished showing the popup.
        PostMessage(hwnd, WM_USER, 0, 0);
        return 0;
    case WM_USER:
        Host::modalDialog(library().ModuleInstance, "ABOUTDLG", ABOUTDLGPROC, 0);
        return 0;
    case WM_DESTROY:
        library().AboutOpen = false;
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        RECT frame;
        GetWindowRect(dialog, &frame);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        // Centred across, but with a third of the free height above it. A box of 400 x 240 on a
        // 640 x 480 screen lands at (120, 80). The zero size is ignored because of SWP_NOSIZE.
        SetWindowPos(dialog, 0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - height) / 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
        SetDlgItemText(dialog, Title, Texts::libraryTitle);
        SetDlgItemText(dialog, Notice, Texts::noticeLine);
        SetDlgItemText(dialog, Credits, Texts::credits);
        SetDlgItemText(dialog, VersionNumber, Texts::version);
        return TRUE;
    }
    // The returned brush paints the background. Static texts are drawn transparent so that they
    // show no boxes of another colour on the grey. A stock brush need not be deleted.
    case WM_CTLCOLOR:
        if (HIWORD(lParam) == CTLCOLOR_STATIC)
            SetBkMode(static_cast<HDC>(wParam), TRANSPARENT);
        return static_cast<BOOL>(GetStockObject(LTGRAY_BRUSH));
    // The id fills the whole of wParam here, so it is compared without taking it apart. Closing
    // the window ends the dialog with the same result as OK.
    case WM_COMMAND:
        if (wParam != IDOK)
            return FALSE;
        EndDialog(dialog, 1);
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, 1);
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT PATHWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SHOWWINDOW:
        if (wParam)
            PostMessage(hwnd, WM_USER, 0, 0);
        break;
    case WM_USER:
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
