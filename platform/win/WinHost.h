#pragma once

#include "tavisuwin.h"

#include <QFont>
#include <QString>

class QWidget;
struct Platform;

// The program's side of the Windows layer: what the control host needs that a loaded library never calls.
namespace WinHost {

// From now on the layer's sounds, programs, message boxes, cursor position and screen size go through these
// ports; a "system.ini" made on first use names `screenSaverStarter` as the screen saver.
TVW_API void attach(Platform &platform, const QString &screenSaverStarter);
TVW_API void detach();

// Gives a widget of the program a window handle; messages sent to it go to `proc`. The handle ends with the widget.
TVW_API HWND attachWidget(QWidget *widget, WNDPROC proc);
TVW_API QWidget *widget(HWND hwnd);
TVW_API HWND window(const QWidget *widget);
TVW_API HFONT createFont(const QFont &font);

// The config folder that stands for the Windows directory.
TVW_API QString windowsDirectory();

} // namespace WinHost
