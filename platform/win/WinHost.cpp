/*
 * Hands the program's ports to the layer and gives its widgets and fonts handles from the layer's
 * handle table, through which the lookups also go.
 */
#include "WinHost.h"

#include "Objects.h"

namespace WinHost {

void attach(Platform &platform, const QString &screenSaverStarter)
{
    // The address of `platform` is passed on, so it must stay alive until detach() or another
    // attach().
    winlayer::services() = winlayer::Services { &platform, screenSaverStarter };
}

void detach()
{
    winlayer::services() = winlayer::Services {};
}

HWND attachWidget(QWidget *widget, WNDPROC proc)
{
    auto object = std::make_unique<winlayer::WindowObject>();
    object->widget = widget;
    // A foreign window gets no client surface, and DestroyWindow neither hides nor deletes its
    // widget: the program owns it.
    object->foreign = true;
    object->proc = proc;
    object->font = winlayer::systemFont();
    const HWND hwnd = winlayer::handles().add(std::move(object));
    QObject::connect(widget, &QObject::destroyed, [hwnd] { DestroyWindow(hwnd); });
    return hwnd;
}

QWidget *widget(HWND hwnd)
{
    const winlayer::WindowObject *object = winlayer::windowObject(hwnd);
    return object ? object->widget.data() : nullptr;
}

HWND window(const QWidget *widget)
{
    return winlayer::windowOfWidget(widget);
}

HFONT createFont(const QFont &font)
{
    auto object = std::make_unique<winlayer::FontObject>();
    object->font = font;
    return winlayer::handles().add(std::move(object));
}

QString windowsDirectory()
{
    return winlayer::windowsDirectory();
}

} // namespace WinHost
