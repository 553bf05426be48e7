#pragma once

#include "tavisuwin.h"

#include <QByteArray>
#include <QColor>
#include <QEventLoop>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

struct Platform;

// What stands behind the layer's handles, and the one table that maps handles to them.
namespace winlayer {

// A client surface or bitmap of `logical` pixels for a screen of device pixel ratio `ratio`; painters on it draw in
// logical pixels, sharp at the screen's resolution.
QImage deviceSurface(QSize logical, qreal ratio);
// The logical pixels a surface or bitmap holds.
QRect logicalRect(const QImage &image);

struct Object {
    virtual ~Object() = default;
};

struct PenObject final : Object {
    QColor colour;
};

struct BrushObject final : Object {
    QColor colour;
};

struct FontObject final : Object {
    QFont font;
};

struct BitmapObject final : Object {
    QImage image;
};

struct RegionObject final : Object {
    QRegion region;
};

struct IconObject final : Object {
    QImage image; // 32 x 32 logical pixels with transparency
};

struct DropObject final : Object {
    std::vector<QByteArray> files; // CP932, in the order the drop gave them
};

struct MemoryObject final : Object {
    std::vector<char> bytes;
};

struct ModuleObject final : Object {
    QByteArray name;
    const RESOURCE *resources = nullptr;
};

// A device context draws on a window's client surface, or on the bitmap selected into a memory context.
struct DeviceContext final : Object {
    HWND window = 0;
    HBITMAP bitmap = 0;
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    COLORREF textColour = 0;
    COLORREF backgroundColour = 0xFFFFFF;
    int backgroundMode = OPAQUE;
    QPoint position;
    QRegion clip; // empty: the whole target

    // The picture drawn on, or nullptr when there is none (a foreign window, a memory context without bitmap).
    QImage *target() const;
};

struct WindowObject final : Object {
    QByteArray className;
    UINT classStyle = 0;
    HBRUSH classBackground = 0;
    WNDPROC proc = nullptr;
    LONG_PTR userData = 0;
    HINSTANCE instance = 0;
    DWORD style = 0;
    UINT id = 0;
    HWND parent = 0; // children
    HWND owner = 0; // popups
    QByteArray text;
    HFONT font = 0;
    QPointer<QWidget> widget;
    bool foreign = false; // a widget of the program that only receives messages
    QImage surface; // the client area
    QRegion updateRegion;
    bool eraseNeeded = false;
    bool painting = false; // inside the widget's paint event
    std::map<UINT, std::unique_ptr<QTimer>> timers;
    std::vector<HWND> children; // in creation order
    bool shown = false;
    bool acceptFiles = false;
    bool destroying = false;

    // The standard push button's state.
    WORD buttonState = 0;
    bool buttonCaptured = false;

    // Dialogs.
    DLGPROC dialogProc = nullptr;
    bool dialogEnded = false;
    int dialogResult = 0;
    QEventLoop *dialogLoop = nullptr;

    int border() const { return (style & WS_CAPTION) == WS_BORDER ? 1 : 0; }
    QRect clientRect() const { return logicalRect(surface); }
};

class HandleTable {
public:
    HANDLE add(std::unique_ptr<Object> object);
    template<class T> T *find(HANDLE handle) const
    {
        const auto found = m_objects.find(handle);
        return found == m_objects.end() ? nullptr : dynamic_cast<T *>(found->second.get());
    }
    // Removes the object; stock objects stay.
    void remove(HANDLE handle);
    void markStock(HANDLE handle) { m_stock.push_back(handle); }
    bool isStock(HANDLE handle) const;
    template<class T> std::vector<HANDLE> all() const
    {
        std::vector<HANDLE> result;
        for (const auto &[handle, object] : m_objects) {
            if (dynamic_cast<T *>(object.get()))
                result.push_back(handle);
        }
        return result;
    }

private:
    std::unordered_map<HANDLE, std::unique_ptr<Object>> m_objects;
    std::vector<HANDLE> m_stock;
    HANDLE m_next = 2; // 1 is ExtractIcon's "not a program"
};

HandleTable &handles();

inline WindowObject *windowObject(HWND hwnd)
{
    return handles().find<WindowObject>(hwnd);
}
HWND windowOfWidget(const QWidget *widget);

// The program's ports, once the control host has handed them over.
struct Services {
    Platform *platform = nullptr;
    QString screenSaverStarter;
};
Services &services();
// The Windows directory: the program's config folder.
QString windowsDirectory();

QString decode(LPCSTR text, int count = -1);
// What the layer hands out as bytes are paths (dropped files, profile values naming programs): never folded to a
// look-alike, so a character CP932 cannot hold exactly becomes "?" as in Windows.
QByteArray encodePath(const QString &path);
QColor colourOf(COLORREF colour);
COLORREF colourRef(const QColor &colour);
QRect qtRect(const RECT &rect);
RECT winRect(const QRect &rect);

// The widget side: creates the Qt widget of a window made by CreateWindow.
QWidget *createWindowWidget(HWND hwnd, QWidget *qtParent, Qt::WindowFlags flags);
void repaintWidget(WindowObject &window);
// Gives the window a client surface that fits its widget, keeping what fits of the old picture.
void fitSurface(WindowObject &window);

// The predefined classes "button" and "static" and the dialog class.
void registerPredefinedClasses();
void forgetModuleClasses(HINSTANCE instance);
// Runs the end of a window whose widget Qt is deleting.
void destroyAfterWidget(HWND hwnd);
HBRUSH defaultControlBrush();
LRESULT buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Fonts by Windows face name, and the system font windows start with.
QFont faceFont(const QString &faceName, int pointSize);
HFONT systemFont();
QFont fontOf(HFONT font);
HICON iconFromResource(HINSTANCE instance, UINT id);

} // namespace winlayer
