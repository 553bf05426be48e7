#pragma once

/* The Windows layer: the window, message, timer, drawing, icon, profile, sound, exec and drag-drop functions that
 * custom-control libraries call, implemented over Qt. Names and values follow the Windows API so that code written
 * against it reads the same; only what the launch library and the control host need is here.
 *
 * Handles are 16-bit values from one table in the layer; host strings and controls belong to the control host.
 * Every string crossing this interface is code page 932, as on Japanese Windows. */

#include <stddef.h>
#include <stdint.h>

#define TVW_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int32_t LONG;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t LONG_PTR;
typedef DWORD COLORREF;
typedef char *LPSTR;
typedef const char *LPCSTR;

typedef uint16_t HANDLE;
typedef HANDLE HWND;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HPEN;
typedef HANDLE HBRUSH;
typedef HANDLE HBITMAP;
typedef HANDLE HFONT;
typedef HANDLE HRGN;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HMENU;
typedef HANDLE HDROP;
typedef HANDLE HGLOBAL;
typedef HANDLE HINSTANCE;

#define FALSE 0
#define TRUE 1

#ifdef __cplusplus
inline constexpr WORD LOWORD(intptr_t value)
{
    return static_cast<WORD>(value & 0xFFFF);
}
inline constexpr WORD HIWORD(intptr_t value)
{
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}
inline constexpr LPARAM MAKELPARAM(unsigned low, unsigned high)
{
    return static_cast<LPARAM>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
inline constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b)
{
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
inline constexpr BYTE GetRValue(COLORREF c)
{
    return static_cast<BYTE>(c & 0xFF);
}
inline constexpr BYTE GetGValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
inline constexpr BYTE GetBValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 16) & 0xFF);
}
#else
#define LOWORD(l) ((WORD)((DWORD)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define MAKELPARAM(low, high) ((LPARAM)(((DWORD)(WORD)(low)) | (((DWORD)(WORD)(high)) << 16)))
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | (((WORD)(BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)((c)&0xFF))
#define GetGValue(c) ((BYTE)(((c) >> 8) & 0xFF))
#define GetBValue(c) ((BYTE)(((c) >> 16) & 0xFF))
#endif

typedef struct tagRECT {
    int left;
    int top;
    int right;
    int bottom;
} RECT;

typedef struct tagPOINT {
    int x;
    int y;
} POINT;

typedef struct tagSIZE {
    int cx;
    int cy;
} SIZE;

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

/* ---- Messages ---- */
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_DROPFILES 0x0233
#define WM_USER 0x0400

#define MK_LBUTTON 0x0001

#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20

/* Button messages, styles, notifications and states. */
#define BM_GETSTATE 0x0402
#define BM_SETSTATE 0x0403
#define BS_PUSHBUTTON 0x00000000
#define BS_DEFPUSHBUTTON 0x00000001
#define BS_OWNERDRAW 0x0000000B
#define BN_CLICKED 0
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

/* Static styles. */
#define SS_LEFT 0x00000000
#define SS_CENTER 0x00000001
#define SS_ICON 0x00000003

/* Owner drawing. */
#define ODT_BUTTON 4
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_DISABLED 0x0004
#define ODS_FOCUS 0x0010

typedef struct tagDRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    DWORD itemData;
} DRAWITEMSTRUCT;

typedef struct tagMEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    DWORD itemData;
} MEASUREITEMSTRUCT;

/* WM_CTLCOLOR control types (high word of lParam). */
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_STATIC 6

/* ---- Windows and classes ---- */
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_SYSMENU 0x00080000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
#define DS_SETFONT 0x00000040u
#define DS_MODALFRAME 0x00000080u

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008

typedef struct tagWNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASS;

typedef struct tagCREATESTRUCT {
    void *lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
} CREATESTRUCT;

#define GWL_WNDPROC (-4)
#define GWL_USERDATA (-21)
#define GWW_ID (-12)

#define SW_HIDE 0
#define SW_SHOW 5

#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

#define COLOR_WINDOW 5
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20

#define IDOK 1
#define IDCANCEL 2

TVW_API BOOL RegisterClass(const WNDCLASS *windowClass);
TVW_API BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
/* Fills *windowClass for a registered class (instance 0 finds the predefined "button" and "static"). */
TVW_API BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS *windowClass);

/* A WS_CHILD window's hMenu is its control id and hwndParent its parent; a popup's hwndParent is its owner.
 * Positions of children are relative to the parent's client area, of popups to the screen. */
TVW_API HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                          HWND hwndParent, HMENU hMenu, HINSTANCE instance, void *param);
TVW_API BOOL DestroyWindow(HWND hwnd);
TVW_API BOOL IsWindow(HWND hwnd);
TVW_API LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
TVW_API LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
TVW_API LONG_PTR GetWindowLong(HWND hwnd, int index);
TVW_API LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value);
TVW_API WORD GetWindowWord(HWND hwnd, int index);
TVW_API LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
TVW_API BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

TVW_API UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, void *unused);
TVW_API BOOL KillTimer(HWND hwnd, UINT id);

TVW_API BOOL ShowWindow(HWND hwnd, int command);
TVW_API BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
TVW_API BOOL EnableWindow(HWND hwnd, BOOL enable);
TVW_API BOOL IsWindowEnabled(HWND hwnd);
TVW_API void SetWindowText(HWND hwnd, LPCSTR text);
TVW_API int GetWindowText(HWND hwnd, LPSTR buffer, int size);
TVW_API HWND GetParent(HWND hwnd);
TVW_API HWND GetFocus(void);
TVW_API HWND SetFocus(HWND hwnd);
TVW_API void GetWindowRect(HWND hwnd, RECT *rect);
TVW_API void GetClientRect(HWND hwnd, RECT *rect);
TVW_API void InvalidateRect(HWND hwnd, const RECT *rect, BOOL erase);
TVW_API void UpdateWindow(HWND hwnd);
TVW_API BOOL GetCursorPos(POINT *point);
TVW_API int GetSystemMetrics(int index);
TVW_API COLORREF GetSysColor(int index);

TVW_API void OffsetRect(RECT *rect, int dx, int dy);
TVW_API void InflateRect(RECT *rect, int dx, int dy);
TVW_API BOOL IntersectRect(RECT *result, const RECT *a, const RECT *b);
TVW_API BOOL PtInRect(const RECT *rect, POINT point);

/* ---- Dialogs ---- */
/* A dialog template held by a module as its resource; positions and sizes in dialog units. */
typedef struct tagDLGITEMTEMPLATE {
    LPCSTR className; /* "button" or "static" */
    UINT id;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
    LPCSTR text; /* for SS_ICON statics the icon's resource id as "#100" */
} DLGITEMTEMPLATE;

typedef struct tagDLGTEMPLATE {
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
    LPCSTR caption;
    LPCSTR faceName;
    short pointSize;
    const DLGITEMTEMPLATE *items;
    int itemCount;
} DLGTEMPLATE;

/* Runs the dialog modally and returns the value given to EndDialog, or -1 when the template is missing. */
TVW_API int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
TVW_API BOOL EndDialog(HWND dialog, int result);
TVW_API HWND GetDlgItem(HWND dialog, int id);
TVW_API BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);

/* ---- Drawing ---- */
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
} PAINTSTRUCT;

#define PS_SOLID 0
#define TRANSPARENT 1
#define OPAQUE 2
#define SRCCOPY 0x00CC0020u

#define LTGRAY_BRUSH 1
#define OEM_FIXED_FONT 10

#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020

TVW_API HDC GetDC(HWND hwnd);
TVW_API int ReleaseDC(HWND hwnd, HDC hdc);
TVW_API HDC BeginPaint(HWND hwnd, PAINTSTRUCT *paint);
TVW_API void EndPaint(HWND hwnd, const PAINTSTRUCT *paint);
TVW_API HDC CreateCompatibleDC(HDC hdc);
TVW_API BOOL DeleteDC(HDC hdc);
TVW_API HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
TVW_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
TVW_API BOOL DeleteObject(HGDIOBJ object);
TVW_API HGDIOBJ GetStockObject(int index);
TVW_API HBRUSH CreateSolidBrush(COLORREF colour);
TVW_API HPEN CreatePen(int style, int width, COLORREF colour);
TVW_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
TVW_API DWORD MoveTo(HDC hdc, int x, int y);
/* Draws from the current position to (x, y), the end point excluded. */
TVW_API BOOL LineTo(HDC hdc, int x, int y);
TVW_API int FillRect(HDC hdc, const RECT *rect, HBRUSH brush);
/* A dotted frame drawn by inverting pixels: drawing it twice removes it. */
TVW_API void DrawFocusRect(HDC hdc, const RECT *rect);
TVW_API BOOL InvertRgn(HDC hdc, HRGN region);
TVW_API BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                        int sourceWidth, int sourceHeight, DWORD rop);
TVW_API int DrawText(HDC hdc, LPCSTR text, int count, RECT *rect, UINT format);
TVW_API int SetBkMode(HDC hdc, int mode);
TVW_API COLORREF SetTextColor(HDC hdc, COLORREF colour);
TVW_API BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE *size);

/* ---- Icons and resources ---- */
#define RT_BITMAP 2
#define RT_DIALOG 5
#define RT_GROUP_ICON 14 /* the bytes of an .ICO file */

/* One resource of a module: by number (name 0) or by name. */
typedef struct tagRESOURCE {
    UINT type;
    UINT id;
    LPCSTR name;
    const void *data;
    size_t size;
} RESOURCE;

/* A library calls this while it is being loaded; the table ends with a zero entry and must outlive the module. */
TVW_API HINSTANCE ModuleLoaded(LPCSTR moduleName, const RESOURCE *resources);
/* A library calls this while it is being unloaded; its classes and resources are forgotten. */
TVW_API void ModuleUnloading(HINSTANCE instance);
TVW_API HINSTANCE GetModuleHandle(LPCSTR moduleName);
TVW_API const void *FindResourceData(HINSTANCE instance, UINT type, UINT id, LPCSTR name, size_t *size);

TVW_API HICON LoadIcon(HINSTANCE instance, UINT id);
TVW_API BOOL DestroyIcon(HICON icon);
TVW_API BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
/* The first icon of a program: the icon theme's icon of a desktop entry, or of the desktop entry whose Exec names
 * the program. 0 when the program has none, 1 when the file is not a program. */
TVW_API HICON ExtractIcon(HINSTANCE instance, LPCSTR fileName, UINT index);
/* Besides ".EXE" and ".COM": a regular file with an execute bit, or a desktop entry. */
TVW_API BOOL IsProgramFile(LPCSTR fileName);

/* ---- Drag and drop ---- */
TVW_API void DragAcceptFiles(HWND hwnd, BOOL accept);
/* index 0xFFFFFFFF: the number of files; a null buffer: the length of the name without its terminator. */
TVW_API UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
TVW_API void DragFinish(HDROP drop);

/* ---- Memory ---- */
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040

TVW_API HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
TVW_API void *GlobalLock(HGLOBAL memory);
TVW_API BOOL GlobalUnlock(HGLOBAL memory);
TVW_API HGLOBAL GlobalFree(HGLOBAL memory);

/* ---- Profile, programs, sound, message boxes, help ---- */
/* A file name without a directory lives in the Windows directory, which is the program's config folder. */
TVW_API int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                                    LPCSTR fileName);
/* Returns a value above 31 when the program was started. */
TVW_API UINT WinExec(LPCSTR commandLine, UINT show);

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
TVW_API BOOL sndPlaySound(LPCSTR fileName, UINT flags);

#define MB_OK 0x0000
#define MB_YESNO 0x0004
#define MB_ICONHAND 0x0010
#define MB_ICONQUESTION 0x0020
TVW_API int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

#define HELP_SETCONTENTS 0x0005
/* Opens the help file with the desktop's default application when it is found beside the program or in the
 * Windows directory. */
TVW_API BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);

/* ---- The control host's dispatch entry ---- */
/* The control host makes its operations known here; libraries reach them through CallHost by number. */
typedef intptr_t (*HOSTENTRY)(void *context, UINT operation, intptr_t a, intptr_t b, intptr_t c, intptr_t d,
                              intptr_t e);
TVW_API void SetHostEntry(HOSTENTRY entry, void *context);
TVW_API intptr_t CallHost(UINT operation, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e);

#ifdef __cplusplus
}
#endif
