// The predefined window classes: the push button (also owner-drawn), the static text or icon, and dialogs.
#include "Objects.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace winlayer {
namespace {

// The button kind is a number in the low four style bits, not a set of flags, so it is masked out
// and compared whole.
bool ownerDrawn(const WindowObject &object)
{
    return (object.style & 0x0F) == BS_OWNERDRAW;
}

UINT itemState(HWND hwnd, const WindowObject &object)
{
    UINT state = 0;
    if (object.buttonState & BST_PUSHED)
        state |= ODS_SELECTED;
    if (!IsWindowEnabled(hwnd))
        state |= ODS_DISABLED;
    if (object.buttonState & BST_FOCUS)
        state |= ODS_FOCUS;
    return state;
}

// Asks the parent to draw the button, in the button's font.
void drawItem(HWND hwnd, HDC hdc, UINT action)
{
    const WindowObject *object = windowObject(hwnd);
    if (!object)
        return;
    SelectObject(hdc, object->font);
    DRAWITEMSTRUCT item {
        ODT_BUTTON, object->id, 0, action, itemState(hwnd, *object), hwnd, hdc, winRect(object->clientRect()), 0
    };
    // The structure lives in this stack frame, so the parent may use the pointer only while it
    // handles the message.
    SendMessage(GetParent(hwnd), WM_DRAWITEM, object->id, reinterpret_cast<LPARAM>(&item));
}

// Draws at once instead of waiting for WM_PAINT, so the parent learns which action caused the
// drawing. Releasing the context also repaints the widget.
void drawItemNow(HWND hwnd, UINT action)
{
    const HDC hdc = GetDC(hwnd);
    drawItem(hwnd, hdc, action);
    ReleaseDC(hwnd, hdc);
}

// Lets the parent choose the background, and set text colours on the same context while it handles
// the message. A zero answer, or no parent, gives the default brush.
HBRUSH controlBrush(HWND hwnd, HDC hdc, UINT type)
{
    const HWND parent = GetParent(hwnd);
    const auto brush = static_cast<HBRUSH>(parent ? SendMessage(parent, WM_CTLCOLOR, hdc, MAKELPARAM(hwnd, type)) : 0);
    return brush ? brush : defaultControlBrush();
}

void paintPushButton(HWND hwnd, HDC hdc, const WindowObject &object)
{
    const RECT client = winRect(object.clientRect());
    FillRect(hdc, &client, controlBrush(hwnd, hdc, CTLCOLOR_BTN));
    QImage *surface = handles().find<DeviceContext>(hdc)->target();
    if (!surface || !object.widget)
        return;
    QStyleOptionButton option;
    option.initFrom(object.widget);
    option.rect = object.clientRect();
    option.text = decode(object.text.constData());
    option.state |= object.buttonState & BST_PUSHED ? QStyle::State_Sunken : QStyle::State_Raised;
    if (object.buttonState & BST_FOCUS)
        option.state |= QStyle::State_HasFocus;
    if ((object.style & 0x0F) == BS_DEFPUSHBUTTON)
        option.features |= QStyleOptionButton::DefaultButton;
    // FillRect has closed its own painter by now; a QImage takes one active painter at a time.
    QPainter painter(surface);
    painter.setFont(fontOf(object.font));
    object.widget->style()->drawControl(QStyle::CE_PushButton, &option, &painter, object.widget);
}

// Returns early when nothing changes, so mouse moves inside a held button and repeated key presses
// cause no drawing. An owner-drawn button is redrawn immediately through its parent, which may run
// any code of the program; others are only invalidated.
void setPushed(HWND hwnd, bool pushed)
{
    WindowObject *object = windowObject(hwnd);
    if (!object || bool(object->buttonState & BST_PUSHED) == pushed)
        return;
    object->buttonState = pushed ? (object->buttonState | BST_PUSHED) : (object->buttonState & ~BST_PUSHED);
    if (ownerDrawn(*object))
        drawItemNow(hwnd, ODA_SELECT);
    else
        InvalidateRect(hwnd, nullptr, FALSE);
}

void clicked(HWND hwnd)
{
    // lParam holds the button's handle in its low word and the notification code in its high word,
    // as in 16-bit Windows.
    SendMessage(GetParent(hwnd), WM_COMMAND, GetWindowWord(hwnd, GWW_ID), MAKELPARAM(hwnd, BN_CLICKED));
}

bool insideClient(HWND hwnd, LPARAM lParam)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // The words are sign-extended because the pointer can be left of or above the button during a
    // drag: 0xFFFF must count as -1, not 65535.
    return PtInRect(&client, POINT { static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)) });
}

// Losing the focus also ends a press in progress, without a click. The state bit changes before
// the drawing, since itemState and paintPushButton read it.
void focusChanged(HWND hwnd, bool focused)
{
    WindowObject *object = windowObject(hwnd);
    if (!object)
        return;
    object->buttonState = focused ? (object->buttonState | BST_FOCUS) : (object->buttonState & ~BST_FOCUS);
    if (!focused) {
        object->buttonCaptured = false;
        setPushed(hwnd, false);
    }
    // Looked up again because setPushed may have sent WM_DRAWITEM, and the parent can destroy the
    // window while handling it.
    if (!(object = windowObject(hwnd)))
        return;
    if (ownerDrawn(*object))
        drawItemNow(hwnd, ODA_FOCUS);
    else
        InvalidateRect(hwnd, nullptr, FALSE);
}

// A text such as "#12" names icon resource 12 of the window's instance. The caller owns the icon
// and has to destroy it, as paintStatic does after drawing.
HICON staticIcon(const WindowObject &object)
{
    if (!object.text.startsWith('#'))
        return 0;
    return iconFromResource(object.instance, object.text.mid(1).toUInt());
}

void paintStatic(HWND hwnd)
{
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hwnd, &paint);
    const WindowObject *object = windowObject(hwnd);
    const RECT client = winRect(object->clientRect());
    FillRect(hdc, &client, controlBrush(hwnd, hdc, CTLCOLOR_STATIC));
    if ((object->style & 0x0F) == SS_ICON) {
        if (const HICON icon = staticIcon(*object)) {
            DrawIcon(hdc, 0, 0, icon);
            DestroyIcon(icon);
        }
    } else {
        SelectObject(hdc, object->font);
        // DrawText takes a writable rectangle, so it gets a copy.
        RECT area = client;
        const UINT alignment = (object->style & 0x0F) == SS_CENTER ? DT_CENTER : DT_LEFT;
        DrawText(hdc, object->text.constData(), -1, &area, alignment | DT_WORDBREAK);
    }
    EndPaint(hwnd, &paint);
}

} // namespace

// Created on the first call with the window colour of that moment; a later palette change does not
// reach it. Being marked as stock, it survives a DeleteObject from a program that was handed it.
HBRUSH defaultControlBrush()
{
    static const HBRUSH brush = [] {
        const HBRUSH created = CreateSolidBrush(colourRef(QApplication::palette().window().color()));
        handles().markStock(created);
        return created;
    }();
    return brush;
}

// Runs the button's press, drag and release cycle on two pieces of state: buttonCaptured says a
// mouse press is in progress, BST_PUSHED says the button looks pressed. The object pointer is
// fetched per message and must not be used after a call that can send messages, unless it is
// fetched again.
LRESULT buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowObject *object = windowObject(hwnd);
    if (!object)
        return 0;
    switch (message) {
    case BM_GETSTATE:
        return object->buttonState;
    case BM_SETSTATE:
        setPushed(hwnd, wParam != 0);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC hdc = BeginPaint(hwnd, &paint);
        if (ownerDrawn(*object))
            drawItem(hwnd, hdc, ODA_DRAWENTIRE);
        else
            paintPushButton(hwnd, hdc, *object);
        EndPaint(hwnd, &paint);
        return 0;
    }
    // Reported as erased, since the WM_PAINT branch takes care of the background too.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // SetFocus sends messages whose handlers may destroy the window, so the old pointer cannot
        // be trusted.
        if (!(object = windowObject(hwnd)))
            return 0;
        object->buttonCaptured = true;
        setPushed(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if (object->buttonCaptured)
            setPushed(hwnd, insideClient(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (!object->buttonCaptured)
            return 0;
        object->buttonCaptured = false;
        // Read before setPushed clears it. It tells whether the pointer was inside at the last
        // move: press, drag out and release gives no click.
        const bool wasPushed = object->buttonState & BST_PUSHED;
        setPushed(hwnd, false);
        if (wasPushed)
            clicked(hwnd);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            setPushed(hwnd, true);
        return 0;
    case WM_KEYUP:
        // A space released after the focus was lost in between finds the button no longer pushed
        // and does not click.
        if (wParam == VK_SPACE && (object->buttonState & BST_PUSHED)) {
            setPushed(hwnd, false);
            clicked(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
        focusChanged(hwnd, true);
        return 0;
    case WM_KILLFOCUS:
        focusChanged(hwnd, false);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETTEXT: {
        // The default handling stores the new text first, so the repaint shows it.
        const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return result;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paintStatic(hwnd);
        return 0;
    // paintStatic fills the whole client area before drawing, so a separate erase would only add
    // flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Offers each message to the program's dialog procedure first and falls back to default handling
// when the answer is zero. The answer to WM_INITDIALOG is returned even when it is zero.
LRESULT dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WindowObject *object = windowObject(hwnd);
    const DLGPROC proc = object ? object->dialogProc : nullptr;
    const BOOL answer = proc ? proc(hwnd, message, wParam, lParam) : FALSE;
    if (message == WM_INITDIALOG)
        return answer;
    if (answer)
        return answer;
    switch (message) {
    case WM_ERASEBKGND: {
        const auto hdc = static_cast<HDC>(wParam);
        // The dialog asks itself for its brush, so the message comes back through this function
        // and reaches the program's procedure.
        const auto brush = static_cast<HBRUSH>(SendMessage(hwnd, WM_CTLCOLOR, hdc, MAKELPARAM(hwnd, CTLCOLOR_DLG)));
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(hdc, &client, brush ? brush : defaultControlBrush());
        return 1;
    }
    case WM_CLOSE:
        // Closing becomes a Cancel command, which leaves it to the program's procedure whether the
        // dialog ends.
        SendMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace winlayer
