// The Qt widget of a window: turns Qt's events into the window's messages and shows its client surface.
#include "Objects.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QStyleHints>
#include <QUrl>

namespace winlayer {
namespace {

WPARAM virtualKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    default:
        return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)
            ? static_cast<WPARAM>(key)
            : 0;
    }
}

QStringList droppedFiles(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

class WindowWidget final : public QWidget {
public:
    WindowWidget(HWND hwnd, QWidget *parent, Qt::WindowFlags flags)
        : QWidget(parent, flags)
        , m_hwnd(hwnd)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
        const WindowObject *object = windowObject(hwnd);
        setFocusPolicy(object && (object->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus);
        setObjectName(QString::fromLatin1(object ? object->className : QByteArray()));
    }

    ~WindowWidget() override { destroyAfterWidget(m_hwnd); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        WindowObject *object = windowObject(m_hwnd);
        if (!object)
            return;
        // Moved to a screen of another device pixel ratio, the window draws itself anew at that resolution.
        fitSurface(*object);
        if (!object->updateRegion.isEmpty()) {
            object->painting = true;
            SendMessage(m_hwnd, WM_PAINT, 0, 0);
            if (!(object = windowObject(m_hwnd)))
                return;
            object->painting = false;
            object->updateRegion = QRegion();
            object->eraseNeeded = false;
        }
        QPainter painter(this);
        const int border = object->border();
        if (border) {
            painter.setPen(Qt::black);
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        painter.drawImage(border, border, object->surface);
    }

    void resizeEvent(QResizeEvent *) override
    {
        if (WindowObject *object = windowObject(m_hwnd))
            fitSurface(*object);
    }

    // Whoever moved the widget, the window hears of its new place: its client area's top left corner, in its
    // parent's client area for a child window, on the screen for any other.
    void moveEvent(QMoveEvent *) override
    {
        const WindowObject *object = windowObject(m_hwnd);
        if (!object)
            return;
        const QPoint corner(object->border(), object->border());
        const WindowObject *parent = windowObject(object->parent);
        const QPoint place = object->style & WS_CHILD
            ? pos() + corner - (parent ? QPoint(parent->border(), parent->border()) : QPoint())
            : mapToGlobal(corner);
        SendMessage(m_hwnd, WM_MOVE, 0, pointParameter(place));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            // Qt reports the second press of a double click as a press followed by a double-click event. The window
            // gets one message for the two: WM_LBUTTONDBLCLK when its class asks for double clicks.
            const bool secondPress = m_lastPress
                && event->timestamp() - m_lastPressTime
                    < static_cast<ulong>(QGuiApplication::styleHints()->mouseDoubleClickInterval())
                && (event->position().toPoint() - m_lastPressAt).manhattanLength()
                    <= QGuiApplication::styleHints()->startDragDistance();
            m_lastPress = !secondPress;
            m_lastPressTime = event->timestamp();
            m_lastPressAt = event->position().toPoint();
            m_secondPressSent = secondPress;
            send(secondPress && wantsDoubleClicks() ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, event);
        } else if (event->button() == Qt::RightButton) {
            send(WM_RBUTTONDOWN, 0, event);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        if (m_secondPressSent) {
            m_secondPressSent = false;
            return;
        }
        m_lastPress = false;
        send(wantsDoubleClicks() ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            send(WM_LBUTTONUP, 0, event);
        else if (event->button() == Qt::RightButton)
            send(WM_RBUTTONUP, 0, event);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        send(WM_MOUSEMOVE, event->buttons() & Qt::LeftButton ? MK_LBUTTON : 0, event);
    }

    void keyPressEvent(QKeyEvent *event) override { key(WM_KEYDOWN, event); }
    void keyReleaseEvent(QKeyEvent *event) override { key(WM_KEYUP, event); }

    void focusInEvent(QFocusEvent *) override { SendMessage(m_hwnd, WM_SETFOCUS, 0, 0); }
    void focusOutEvent(QFocusEvent *) override { SendMessage(m_hwnd, WM_KILLFOCUS, 0, 0); }

    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::EnabledChange)
            SendMessage(m_hwnd, WM_ENABLE, isEnabled(), 0);
    }

    void closeEvent(QCloseEvent *event) override
    {
        // The window decides: its procedure (or DefWindowProc) destroys it when it agrees.
        event->ignore();
        SendMessage(m_hwnd, WM_CLOSE, 0, 0);
    }

    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (acceptsFiles() && !droppedFiles(event->mimeData()).isEmpty())
            event->acceptProposedAction();
    }

    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (acceptsFiles() && !droppedFiles(event->mimeData()).isEmpty())
            event->acceptProposedAction();
    }

    void dropEvent(QDropEvent *event) override
    {
        const QStringList files = droppedFiles(event->mimeData());
        if (!acceptsFiles() || files.isEmpty())
            return;
        auto drop = std::make_unique<DropObject>();
        for (const QString &file : files)
            drop->files.push_back(encodePath(file));
        event->acceptProposedAction();
        // Handled after the drop has finished, so a message box it may show does not hold up the drag source.
        PostMessage(m_hwnd, WM_DROPFILES, handles().add(std::move(drop)), 0);
    }

private:
    bool wantsDoubleClicks() const
    {
        const WindowObject *object = windowObject(m_hwnd);
        return object && (object->classStyle & CS_DBLCLKS);
    }

    bool acceptsFiles() const
    {
        const WindowObject *object = windowObject(m_hwnd);
        return object && object->acceptFiles;
    }

    void send(UINT message, WPARAM keys, QMouseEvent *event)
    {
        const WindowObject *object = windowObject(m_hwnd);
        const int border = object ? object->border() : 0;
        const QPoint client = event->position().toPoint() - QPoint(border, border);
        SendMessage(m_hwnd, message, keys, pointParameter(client));
    }

    static LPARAM pointParameter(QPoint point)
    {
        return MAKELPARAM(static_cast<unsigned>(static_cast<uint16_t>(point.x())),
                          static_cast<unsigned>(static_cast<uint16_t>(point.y())));
    }

    void key(UINT message, QKeyEvent *event)
    {
        const WPARAM code = virtualKey(event->key());
        if (!code) {
            event->ignore();
            return;
        }
        SendMessage(m_hwnd, message, code, 0);
        // Enter and Escape also reach the dialog around the window, which turns them into OK and Cancel.
        if (code == VK_RETURN || code == VK_ESCAPE) {
            const WindowObject *object = windowObject(m_hwnd);
            if (object && object->dialogProc) {
                if (message == WM_KEYDOWN)
                    SendMessage(m_hwnd, WM_COMMAND, code == VK_RETURN ? IDOK : IDCANCEL, 0);
                return;
            }
            const WindowObject *parent = object ? windowObject(object->parent) : nullptr;
            if (parent && parent->dialogProc)
                event->ignore();
        }
    }

    HWND m_hwnd;
    bool m_lastPress = false;
    ulong m_lastPressTime = 0;
    QPoint m_lastPressAt;
    bool m_secondPressSent = false; // the double-click event that follows it adds nothing
};

} // namespace

QWidget *createWindowWidget(HWND hwnd, QWidget *qtParent, Qt::WindowFlags flags)
{
    return new WindowWidget(hwnd, qtParent, flags);
}

} // namespace winlayer
