#pragma once

// The two monitors of tests/support/two-monitors.json, side by side, the right one shorter: her window is put on the
// right one, and a window of hers is checked to be wholly on the monitor it belongs to.
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace TwoMonitors {

// Her window on the right monitor; shown, or hidden as when she is minimized to the tray.
inline void placeHer(QWidget &her, bool shown)
{
    her.resize(200, 100);
    her.move(QGuiApplication::screens().at(1)->geometry().topLeft() + QPoint(100, 50));
    if (shown)
        her.show();
}

inline QRect area(int monitor)
{
    return QGuiApplication::screens().at(monitor)->availableGeometry();
}

// Empty when `frame` is wholly on `monitor` (and, when asked, in its middle); else what is wrong, for the failure.
enum class Centred { No, Yes };
inline QString misplaced(const QRect &frame, int monitor, Centred centred)
{
    const QRect on = area(monitor);
    const bool placed
        = on.contains(frame) && (centred == Centred::No || (frame.center() - on.center()).manhattanLength() <= 2);
    return placed ? QString()
                  : QStringLiteral("%1,%2 %3x%4 on monitor %5")
                        .arg(frame.x())
                        .arg(frame.y())
                        .arg(frame.width())
                        .arg(frame.height())
                        .arg(monitor);
}

} // namespace TwoMonitors
