// Window classes, windows, messages and timers.
#include "Objects.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstring>

namespace winlayer {
namespace {

// A registered class. `name` holds its own copy of the class name, so the caller's string need not
// outlive the registration; `predefined` marks the layer's own classes, which cannot be
// unregistered and are found for every instance.
struct WindowClass {
    QByteArray name;
    WNDCLASS info {};
    bool predefined = false;
};

std::vector<WindowClass> &classes()
{
    static std::vector<WindowClass> registered;
    return registered;
}

// Class names compare without regard to ASCII case, so "Button" finds "button". A null name
// matches nothing.
bool sameName(const QByteArray &a, LPCSTR b)
{
    return b && qstricmp(a.constData(), b) == 0;
}

// Looks a class up by name alone, whichever module registered it. The result points into the
// vector, so it is good only until a class is added or erased.
const WindowClass *findClass(LPCSTR name)
{
    registerPredefinedClasses();
    for (const WindowClass &windowClass : classes()) {
        if (sameName(windowClass.name, name))
            return &windowClass;
    }
    return nullptr;
}

void addClass(const WNDCLASS &info, bool predefined)
{
    WindowClass added;
    added.name = QByteArray(info.lpszClassName);
    added.info = info;
    added.predefined = predefined;
    classes().push_back(std::move(added));
    // The copied WNDCLASS still points at the caller's string, so it is turned to the entry's own
    // copy. This is done after the move into the vector; when the vector grows later, the moved
    // QByteArray keeps its buffer and the pointer stays good.
    classes().back().info.lpszClassName = classes().back().name.constData();
}

Qt::WindowFlags flagsFor(DWORD style)
{
    if (style & WS_CHILD)
        return Qt::Widget;
    // WS_CAPTION is two bits, one of which is WS_BORDER, so the whole mask is compared: a popup
    // with just WS_BORDER (0x00800000) gives 0x00800000, not 0x00C00000, and gets no title bar.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        return flags;
    }
    // Popups without a caption (tool tips and the like) sit above everything and are left alone by the window
    // manager.
    return Qt::ToolTip | Qt::FramelessWindowHint;
}

// Where the parent's client area begins inside its widget. Child positions count from there while
// Qt counts from the widget's corner: with a parent border of 1, a child at (10, 5) has its widget
// at (11, 6).
QPoint parentClientOrigin(HWND parent)
{
    const WindowObject *owner = windowObject(parent);
    return owner ? QPoint(owner->border(), owner->border()) : QPoint();
}

// Places the widget; its client surface follows the new size.
void placeWindow(WindowObject &object, const QRect &outer)
{
    QWidget *widget = object.widget;
    if (!widget)
        return;
    if (object.style & WS_CHILD) {
        widget->setGeometry(outer.translated(parentClientOrigin(object.parent)));
    } else {
        // A window's place is that of its frame, as with Windows.
        widget->resize(outer.size());
        widget->move(outer.topLeft());
    }
    fitSurface(object);
}

void disposeTimer(std::unique_ptr<QTimer> timer)
{
    // A timer may be killed from inside its own timeout, so it is deleted once control is back in the loop.
    timer->stop();
    // release() gives the timer up to Qt; the unique_ptr would otherwise delete it on return,
    // perhaps while its timeout signal is still being delivered.
    timer.release()->deleteLater();
}

} // namespace

// Makes the client surface match the widget's size and pixel ratio. A new surface starts blank, so
// the whole client area is marked for painting and erasing; nothing is sent here, and the next
// paintEvent or UpdateWindow does the drawing.
void fitSurface(WindowObject &object)
{
    if (!object.widget || object.foreign)
        return;
    // The border is taken off on both sides: 100 x 50 with a border of 1 leaves 98 x 48. A widget
    // smaller than its borders would give a negative size, hence the clamp to 0.
    const int border = object.border();
    const QSize client
        = object.widget->size().shrunkBy(QMargins(border, border, border, border)).expandedTo(QSize(0, 0));
    const qreal ratio = object.widget->devicePixelRatioF();
    // paintEvent calls this on each paint, so an unchanged surface must be kept: replacing it
    // would discard what the window has drawn.
    if (client == logicalRect(object.surface).size() && ratio == object.surface.devicePixelRatio())
        return;
    QImage surface = deviceSurface(client, ratio);
    surface.fill(QApplication::palette().window().color());
    object.surface = surface;
    object.updateRegion = QRegion(object.clientRect());
    object.eraseNeeded = true;
}

// While paintEvent has the window draw, `painting` is set and no update is asked for; the surface
// is copied to the screen right after, and an update from inside WM_PAINT would bring on paint
// after paint.
void repaintWidget(WindowObject &object)
{
    if (!object.painting && object.widget)
        object.widget->update();
}

void registerPredefinedClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASS button {};
    // CS_DBLCLKS makes the widget send WM_LBUTTONDBLCLK for the second press of a double click;
    // the two classes below get a second WM_LBUTTONDOWN instead.
    button.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    button.lpfnWndProc = buttonProc;
    button.lpszClassName = "button";
    addClass(button, true);
    WNDCLASS label {};
    label.lpfnWndProc = staticProc;
    label.lpszClassName = "static";
    addClass(label, true);
    WNDCLASS dialog {};
    dialog.lpfnWndProc = dialogProc;
    dialog.lpszClassName = "dialog";
    addClass(dialog, true);
}

void forgetModuleClasses(HINSTANCE instance)
{
    // Predefined classes have instance 0, so the flag is what keeps them when classes of instance
    // 0 are forgotten.
    std::erase_if(classes(),
                  [instance](const WindowClass &c) { return !c.predefined && c.info.hInstance == instance; });
}

// Called from the widget's destructor. When DestroyWindow is already under way it does nothing, so
// a widget that dies during its window's end does not start a second one.
void destroyAfterWidget(HWND hwnd)
{
    WindowObject *object = windowObject(hwnd);
    if (!object || object->destroying)
        return;
    // The widget is going away with its Qt parent: the window still hears of its end, but draws nowhere.
    object->widget = nullptr;
    // Marked foreign, the window gets no new surface, and DestroyWindow leaves the dying widget
    // alone.
    object->foreign = true;
    DestroyWindow(hwnd);
}

} // namespace winlayer

using namespace winlayer;

extern "C" {

BOOL RegisterClass(const WNDCLASS *windowClass)
{
    // One name serves all modules: a second registration fails even from another instance, and so
    // does "BUTTON", because findClass registers the predefined classes first.
    if (!windowClass || !windowClass->lpszClassName || findClass(windowClass->lpszClassName))
        return FALSE;
    addClass(*windowClass, false);
    return TRUE;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance)
{
    const auto before = classes().size();
    std::erase_if(classes(), [&](const WindowClass &c) {
        return !c.predefined && c.info.hInstance == instance && sameName(c.name, className);
    });
    return classes().size() != before;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS *windowClass)
{
    const WindowClass *found = findClass(className);
    // A class of another module counts as not found; predefined classes answer to any instance.
    // With a null `windowClass` the call just tells whether the class exists.
    if (!found || (!found->predefined && found->info.hInstance != instance))
        return FALSE;
    if (windowClass)
        *windowClass = found->info;
    return TRUE;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND hwndParent, HMENU hMenu, HINSTANCE instance, void *param)
{
    const WindowClass *windowClass = findClass(className);
    const bool child = style & WS_CHILD;
    WindowObject *parentObject = windowObject(hwndParent);
    // A child needs a living parent. A popup may name no owner, or one that is gone, and then has
    // no Qt parent.
    if (!windowClass || (child && !parentObject))
        return 0;

    auto created = std::make_unique<WindowObject>();
    // All that is needed from the class is copied before the first message goes out: the window
    // procedure may register classes, which can move the entries `windowClass` points into.
    created->className = windowClass->name;
    created->classStyle = windowClass->info.style;
    created->classBackground = windowClass->info.hbrBackground;
    created->proc = windowClass->info.lpfnWndProc;
    created->instance = instance;
    // WS_VISIBLE is left out because visibility is kept in `shown`, which ShowWindow sets at the
    // end.
    created->style = style & ~WS_VISIBLE;
    created->id = child ? hMenu : 0;
    // Just one of `parent` and `owner` is filled in. DestroyWindow follows both, and GetParent
    // returns whichever is set.
    created->parent = child ? hwndParent : 0;
    created->owner = child ? 0 : hwndParent;
    created->text = QByteArray(windowName ? windowName : "");
    created->font = systemFont();
    const HWND hwnd = handles().add(std::move(created));
    if (!hwnd)
        return 0;
    if (parentObject && child)
        parentObject->children.push_back(hwnd);

    QWidget *qtParent = parentObject ? parentObject->widget.data() : nullptr;
    // A popup belongs to the top-level window around its owner, even when the owner is a control
    // inside it.
    if (!child && qtParent)
        qtParent = qtParent->window();
    WindowObject &object = *windowObject(hwnd);
    object.widget = createWindowWidget(hwnd, qtParent, flagsFor(style));
    if (style & WS_DISABLED)
        object.widget->setEnabled(false);
    if (style & DS_MODALFRAME)
        object.widget->setFixedSize(width, height);
    if (!child) {
        object.widget->setWindowTitle(decode(windowName));
        // The native window exists from the start, so its frame counts in the window's rectangle at once.
        object.widget->winId();
    }
    placeWindow(object, QRect(x, y, width, height));

    // The structure lists height before width and y before x, so the order differs from this
    // function's parameters.
    CREATESTRUCT create { param,      instance, hMenu, hwndParent, height, width, y, x, static_cast<LONG>(style),
                          windowName, className };
    // WM_NCCREATE must return nonzero and WM_CREATE anything but -1, or the window is destroyed
    // again. A class without a procedure fails here too, since SendMessage then returns 0.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))
        || SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd)
{
    WindowObject *object = windowObject(hwnd);
    if (!object || object->destroying)
        return FALSE;
    // Set before any message goes out: a procedure that calls DestroyWindow on the same window
    // from WM_DESTROY gets FALSE instead of starting over.
    object->destroying = true;
    // Children and owned popups end before this window hears WM_DESTROY. Destroying one can take
    // others in the list with it, so each handle is looked up again.
    for (HWND other : handles().all<WindowObject>()) {
        const WindowObject *candidate = windowObject(other);
        if (candidate && (candidate->parent == hwnd || candidate->owner == hwnd))
            DestroyWindow(other);
    }
    if (object->widget && !object->foreign)
        object->widget->hide();
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    // The procedure may have run any code, so the earlier pointer is not used again.
    object = windowObject(hwnd);
    if (!object)
        return TRUE;
    for (auto &[id, timer] : object->timers)
        disposeTimer(std::move(timer));
    if (WindowObject *parentObject = windowObject(object->parent))
        std::erase(parentObject->children, hwnd);
    // Both are read out first, because the object must not be touched once its handle is removed.
    const QPointer<QWidget> widget = object->widget;
    const bool foreign = object->foreign;
    handles().remove(hwnd);
    // Deletion waits for the event loop, since this may be running inside one of the widget's own
    // event handlers.
    if (widget && !foreign)
        widget->deleteLater();
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    return windowObject(hwnd) != nullptr;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LONG_PTR GetWindowLong(HWND hwnd, int index)
{
    const WindowObject *object = windowObject(hwnd);
    if (!object)
        return 0;
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(object->proc);
    case GWL_USERDATA:
        return object->userData;
    default:
        return 0;
    }
}

// Replaces the procedure or user data and returns the old value, which a subclassing procedure
// keeps to pass messages on through CallWindowProc. SendMessage reads the procedure afresh, so the
// next message already goes to the new one. Another index changes nothing and returns 0.
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value)
{
    WindowObject *object = windowObject(hwnd);
    if (!object)
        return 0;
    const LONG_PTR previous = GetWindowLong(hwnd, index);
    if (index == GWL_WNDPROC)
        object->proc = reinterpret_cast<WNDPROC>(value);
    else if (index == GWL_USERDATA)
        object->userData = value;
    return previous;
}

WORD GetWindowWord(HWND hwnd, int index)
{
    const WindowObject *object = windowObject(hwnd);
    return object && index == GWW_ID ? static_cast<WORD>(object->id) : 0;
}

// Calls the procedure directly and returns its result; an unknown handle gives 0. The procedure
// may destroy the window, so callers must look up their WindowObject again afterwards.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WindowObject *object = windowObject(hwnd);
    return object && object->proc ? object->proc(hwnd, message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!windowObject(hwnd) || !QCoreApplication::instance())
        return FALSE;
    // Queued on the application object, not the widget, so the call still runs when the window has
    // gone by then. Only the values are captured: a pointer in wParam or lParam must stay good
    // until delivery.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [=] {
            if (windowObject(hwnd))
                SendMessage(hwnd, message, wParam, lParam);
            else if (message == WM_DROPFILES)
                DragFinish(static_cast<HDROP>(wParam));
        },
        Qt::QueuedConnection);
    return TRUE;
}

UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, void *)
{
    WindowObject *object = windowObject(hwnd);
    if (!object)
        return 0;
    std::unique_ptr<QTimer> &timer = object->timers[id];
    // Setting an id that is already running restarts the same QTimer with the new interval. The
    // timeout holds the handle, not the object, so each tick looks the window up anew.
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [hwnd, id] { SendMessage(hwnd, WM_TIMER, id, 0); });
    }
    timer->start(static_cast<int>(milliseconds));
    return id;
}

BOOL KillTimer(HWND hwnd, UINT id)
{
    WindowObject *object = windowObject(hwnd);
    if (!object)
        return FALSE;
    const auto found = object->timers.find(id);
    if (found == object->timers.end())
        return FALSE;
    // Moved out of the map before the entry is erased, as erasing would delete the QTimer at once,
    // possibly inside its own timeout.
    std::unique_ptr<QTimer> timer = std::move(found->second);
    object->timers.erase(found);
    disposeTimer(std::move(timer));
    return TRUE;
}

// Any command but SW_HIDE shows the window. Returns whether it was shown before, not whether the
// call worked.
BOOL ShowWindow(HWND hwnd, int command)
{
    WindowObject *object = windowObject(hwnd);
    if (!object || !object->widget)
        return FALSE;
    const bool wasVisible = object->shown;
    const bool show = command != SW_HIDE;
    SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    object = windowObject(hwnd);
    if (!object || !object->widget)
        return wasVisible;
    // Records what was asked for, even when an empty popup stays hidden below.
    object->shown = show;
    // A popup of no size has nothing to show; the window system would refuse it anyway.
    QWidget *widget = object->widget;
    const bool nothingToShow = widget->isWindow() && widget->size().isEmpty();
    widget->setVisible(show && !nothingToShow);
    return wasVisible;
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int width, int height, UINT flags)
{
    WindowObject *object = windowObject(hwnd);
    if (!object || !object->widget)
        return FALSE;
    QWidget *widget = object->widget;
    const bool child = object->style & WS_CHILD;
    // For a child, takes off the parent's border that placeWindow adds again; without this, each
    // call that keeps the position would shift the child by one border.
    QRect outer = child ? widget->geometry().translated(-parentClientOrigin(object->parent)) : widget->geometry();
    if (!(flags & SWP_NOMOVE))
        outer.moveTopLeft(QPoint(x, y));
    if (!(flags & SWP_NOSIZE))
        outer.setSize(QSize(width, height));
    placeWindow(*object, outer);
    // Must be set before the widget is shown below to have an effect on that showing.
    if (flags & SWP_NOACTIVATE)
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
    if (flags & SWP_SHOWWINDOW) {
        object->shown = true;
        widget->setVisible(!widget->size().isEmpty());
    }
    // Comes last, so hiding wins when both flags are given.
    if (flags & SWP_HIDEWINDOW) {
        object->shown = false;
        widget->hide();
    }
    return TRUE;
}

// Returns TRUE when the window was disabled before. WM_ENABLE is not sent here: the widget's
// changeEvent sends it when the state really changes.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WindowObject *object = windowObject(hwnd);
    if (!object || !object->widget)
        return FALSE;
    const bool wasDisabled = !object->widget->isEnabled();
    object->widget->setEnabled(enable);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    const WindowObject *object = windowObject(hwnd);
    return object && object->widget && object->widget->isEnabled();
}

// Goes through the procedure, so a control or subclass can handle its text itself; DefWindowProc
// stores it otherwise.
void SetWindowText(HWND hwnd, LPCSTR text)
{
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size)
{
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

HWND GetParent(HWND hwnd)
{
    const WindowObject *object = windowObject(hwnd);
    return !object ? 0 : object->parent ? object->parent : object->owner;
}

HWND GetFocus(void)
{
    return windowOfWidget(QApplication::focusWidget());
}

HWND SetFocus(HWND hwnd)
{
    // Read before the focus moves, since it is the return value.
    const HWND previous = GetFocus();
    if (WindowObject *object = windowObject(hwnd); object && object->widget)
        object->widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

void GetWindowRect(HWND hwnd, RECT *rect)
{
    *rect = RECT {};
    const WindowObject *object = windowObject(hwnd);
    if (!object || !object->widget)
        return;
    const QWidget *widget = object->widget;
    const QRect outer
        = widget->isWindow() ? widget->frameGeometry() : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    *rect = winRect(outer);
}

void GetClientRect(HWND hwnd, RECT *rect)
{
    *rect = RECT {};
    const WindowObject *object = windowObject(hwnd);
    if (!object)
        return;
    // A foreign window has no surface to measure, so its whole widget is the client area.
    if (object->foreign)
        *rect = object->widget ? winRect(object->widget->rect()) : RECT {};
    else
        *rect = winRect(object->clientRect());
}

void InvalidateRect(HWND hwnd, const RECT *rect, BOOL erase)
{
    WindowObject *object = windowObject(hwnd);
    if (!object)
        return;
    if (!object->foreign) {
        // A null rectangle means the whole client area; anything outside that area is cut off.
        const QRect area = rect ? qtRect(*rect) & object->clientRect() : object->clientRect();
        object->updateRegion += area;
        // A request to erase lasts until the next paint: TRUE followed by FALSE still erases.
        object->eraseNeeded = object->eraseNeeded || erase;
    }
    repaintWidget(*object);
}

// Has the window draw into its surface now instead of at Qt's next paint event. The region is then
// cleared, so that event copies the surface without a second WM_PAINT. With nothing invalid, no
// message is sent.
void UpdateWindow(HWND hwnd)
{
    WindowObject *object = windowObject(hwnd);
    if (!object || object->updateRegion.isEmpty())
        return;
    SendMessage(hwnd, WM_PAINT, 0, 0);
    if ((object = windowObject(hwnd))) {
        object->updateRegion = QRegion();
        object->eraseNeeded = false;
        repaintWidget(*object);
    }
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowObject *object = windowObject(hwnd);
    if (!object)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Without a class brush nothing is filled, and 0 tells the sender that the background was
        // not erased.
        if (!object->classBackground)
            return 0;
        {
            const RECT client = winRect(object->clientRect());
            FillRect(static_cast<HDC>(wParam), &client, object->classBackground);
            return 1;
        }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETTEXT:
        object->text = QByteArray(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        if (object->widget && object->widget->isWindow())
            object->widget->setWindowTitle(decode(object->text.constData()));
        return TRUE;
    case WM_GETTEXT: {
        const int size = static_cast<int>(wParam);
        if (size <= 0 || !lParam)
            return 0;
        // `size` includes the terminator: "ABCDE" with a size of 4 copies 3 bytes, writes '\0' at
        // index 3 and returns 3. With a size of 1 just the terminator is written.
        const int count = std::min(size - 1, static_cast<int>(object->text.size()));
        std::memcpy(reinterpret_cast<char *>(lParam), object->text.constData(), static_cast<size_t>(count));
        reinterpret_cast<char *>(lParam)[count] = '\0';
        return count;
    }
    case WM_GETTEXTLENGTH:
        return object->text.size();
    case WM_SETFONT:
        object->font = static_cast<HFONT>(wParam);
        // The low word of lParam asks for a redraw with the new font.
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return object->font;
    case WM_CTLCOLOR:
        return defaultControlBrush();
    default:
        // Also the answer to WM_CREATE, which CreateWindow takes as success because it is not -1.
        return 0;
    }
}

} // extern "C"
