// The button's face: frame, icon, caption and focus rectangles, drawn with fresh drawing objects on every request.
#include "Host.h"
#include "Launch.h"

namespace {

constexpr int iconSide = 32;
// Milliseconds between two timer ticks, so a full flash, inverted and back, takes a second.
constexpr UINT flashPeriod = 500;

bool isPushed(HWND hwnd)
{
    // The button's state also carries other flags, so only the pushed bit is kept.
    return SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED;
}

void line(HDC hdc, int fromX, int fromY, int toX, int toY)
{
    MoveTo(hdc, fromX, fromY);
    LineTo(hdc, toX, toY);
}

// Only the right and bottom of r are used, so the face must start at 0, 0. A raised frame is two
// pixels wide on all sides; a pushed one has two dark lines at the top and left but a single one
// at the bottom and right. Either way the dark pen stays selected, and paintFace puts the caller's
// pen back.
void drawFrame(HDC hdc, const RECT &r, bool pushed, HPEN light, HPEN dark)
{
    if (!pushed) {
        SelectObject(hdc, light);
        for (int i = 0; i < 2; ++i) {
            // LineTo leaves out its end point: with a width of 100 the first line covers 0 to 99
            // and the second 0 to 98.
            line(hdc, 0, i, r.right - i, i);
            line(hdc, i, 0, i, r.bottom - i);
        }
        // The dark lines come second and overwrite the light pixels at the shared corners, which
        // gives the slanted joint.
        SelectObject(hdc, dark);
        for (int i = 0; i < 2; ++i) {
            line(hdc, i, r.bottom - i - 1, r.right, r.bottom - i - 1);
            line(hdc, r.right - i - 1, i, r.right - i - 1, r.bottom);
        }
        return;
    }
    SelectObject(hdc, dark);
    for (int i = 0; i < 2; ++i) {
        line(hdc, 0, i, r.right, i);
        line(hdc, i, 0, i, r.bottom);
    }
    line(hdc, 0, r.bottom - 1, r.right, r.bottom - 1);
    line(hdc, r.right - 1, 0, r.right - 1, r.bottom);
}

// Draws the icon and returns the box it fills.
RECT drawIcon(const LaunchData &data, HDC hdc, HDC scratch, const RECT &r, bool pushed)
{
    const int offset = pushed ? 6 : 4;
    const HICON icon = data.Icon ? data.Icon : library().DefaultIcon;
    if (!data.IconStretch) {
        // Centres the icon: a height of 40 gives 4, or 6 while pushed.
        const int y = (r.bottom - iconSide) / 2 + (pushed ? 2 : 0);
        DrawIcon(hdc, offset, y, icon);
        return RECT { offset, y, offset + iconSide, y + iconSide };
    }
    // The icon is first drawn at its own size on the scratch bitmap, which paintFace has filled
    // with the face colour. The icon's transparent parts therefore keep that colour when the
    // square is copied with SRCCOPY.
    DrawIcon(scratch, 0, 0, icon);
    // The shorter side less 8 sets the square. Unpushed, a face of 100 by 40 gives side 32 at top
    // 4, and one of 40 by 60 gives side 32 at top 14.
    const bool wide = r.right > r.bottom;
    const int side = wide ? r.bottom - 8 : r.right - 8;
    const int top = wide ? offset : (r.bottom - r.right + 8) / 2;
    StretchBlt(hdc, offset, top, side, side, scratch, 0, 0, iconSide, iconSide, SRCCOPY);
    return RECT { offset, top, offset + side, top + side };
}

void drawCaption(HCTL control, const LaunchData &data, HDC hdc, const RECT &r, const RECT &iconBox, bool pushed,
                 bool disabled)
{
    const char *caption = Host::text(Host::stringProperty(control, PropCaption));
    if (!caption)
        caption = "";
    RECT text = r;
    InflateRect(&text, -2, -2);
    // Beside an unstretched, unpushed icon filling 4 to 36 the text starts at 42; without an icon
    // it starts at 8.
    text.left = data.Style == IconAndCaption ? iconBox.left + (iconBox.right - iconBox.left) + 6 : text.left + 6;
    text.right -= 2;
    if (pushed) {
        text.left += 2;
        text.top += 2;
    }
    SetBkMode(hdc, TRANSPARENT);
    constexpr UINT format = DT_SINGLELINE | DT_VCENTER;
    // A dark copy up and to the left and a light copy down and to the right make the text look
    // engraved. The real text must come last to lie over both; for a disabled button it takes the
    // face colour, leaving just the edges visible.
    if (data.Emboss || disabled) {
        RECT shadow = text;
        OffsetRect(&shadow, -1, -1);
        SetTextColor(hdc, GetSysColor(COLOR_BTNSHADOW));
        DrawText(hdc, caption, -1, &shadow, format);
        RECT highlight = text;
        OffsetRect(&highlight, 1, 1);
        SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText(hdc, caption, -1, &highlight, format);
    }
    SetTextColor(hdc, GetSysColor(disabled ? COLOR_BTNFACE : COLOR_BTNTEXT));
    DrawText(hdc, caption, -1, &text, format);
}

void paintFace(HCTL control, HDC hdc, const RECT &r, bool pushed, bool disabled)
{
    const LaunchData &data = Host::data(control);
    const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(hdc, &r, face);
    const HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    const HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    const HDC scratch = CreateCompatibleDC(hdc);
    // Made to match hdc rather than scratch: a new memory DC holds a monochrome bitmap, and a
    // bitmap matching it would lose the icon's colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(hdc, iconSide, iconSide);
    const HGDIOBJ previousBitmap = SelectObject(scratch, bitmap);
    const RECT scratchArea { 0, 0, iconSide, iconSide };
    FillRect(scratch, &scratchArea, face);
    const HGDIOBJ previousPen = SelectObject(hdc, light);

    drawFrame(hdc, r, pushed, light, dark);
    RECT iconBox {};
    if (data.Style == IconAndCaption || data.Style == IconOnly)
        iconBox = drawIcon(data, hdc, scratch, r, pushed);
    if (data.Style == IconAndCaption || data.Style == CaptionOnly)
        drawCaption(control, data, hdc, r, iconBox, pushed, disabled);

    // The old objects go back in first, because a pen or bitmap still selected into a DC cannot be
    // deleted properly and would leak on every paint.
    SelectObject(hdc, previousPen);
    SelectObject(scratch, previousBitmap);
    DeleteObject(face);
    DeleteObject(light);
    DeleteObject(dark);
    DeleteObject(bitmap);
    DeleteDC(scratch);
}

// Two dotted frames inside the face; drawing them again removes them.
void drawFocusRects(HWND hwnd, HDC hdc, bool pushed)
{
    RECT r;
    GetClientRect(hwnd, &r);
    // A client area of 100 by 40 gives frames from 2, 2 to 97, 37 and from 3, 3 to 96, 36.
    r.right -= 1;
    r.bottom -= 1;
    if (pushed)
        OffsetRect(&r, 2, 2);
    InflateRect(&r, -2, -2);
    DrawFocusRect(hdc, &r);
    InflateRect(&r, -1, -1);
    DrawFocusRect(hdc, &r);
}

} // namespace

void drawButton(HCTL control, HWND hwnd, const DRAWITEMSTRUCT &item)
{
    const bool pushed = isPushed(hwnd);
    switch (item.itemAction) {
    case ODA_DRAWENTIRE:
    case ODA_SELECT:
        // The disabled look is left out while the button is pushed.
        paintFace(control, item.hDC, item.rcItem, pushed, !pushed && (item.itemState & ODS_DISABLED));
        if (item.itemState & ODS_FOCUS)
            drawFocusRects(hwnd, item.hDC, pushed);
        return;
    case ODA_FOCUS:
        // Nothing repaints the face on a focus change, so the same call draws the frames on
        // gaining focus and removes them on losing it. After a full repaint they are gone already
        // and are drawn just for a focused button.
        drawFocusRects(hwnd, item.hDC, pushed);
        if (item.itemState & ODS_FOCUS)
            SetTimer(hwnd, FlashTimer, flashPeriod, nullptr);
        else
            KillTimer(hwnd, FlashTimer);
        return;
    default:
        return;
    }
}

void flashFace(HCTL control, HWND hwnd)
{
    if (!Host::data(control).FocusFlush || isPushed(hwnd))
        return;
    RECT face;
    GetClientRect(hwnd, &face);
    InflateRect(&face, -3, -3);
    const HDC hdc = GetDC(hwnd);
    const HRGN region = CreateRectRgn(face.left, face.top, face.right, face.bottom);
    // Inverting twice restores the pixels, so alternate calls switch the flash on and off. The
    // inset of 3 spares the two-pixel frame.
    InvertRgn(hdc, region);
    DeleteObject(region);
    ReleaseDC(hwnd, hdc);
}
