#include "DisplayCheck.h"

#include <xcb/xcb.h>

QString missingDisplay()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(u"xcb"))
        return {};
    const QString need = QStringLiteral("she needs an X display (or XWayland on a Wayland session)");
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("tavisu: no X display (DISPLAY is not set): ") + need;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return QStringLiteral("tavisu: cannot open the X display \"") + display + QStringLiteral("\": ") + need;
    return {};
}
