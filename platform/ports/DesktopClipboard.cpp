/*
 * Passes text straight to and from Qt's clipboard, which needs a running QGuiApplication.
 */
#include "DesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QString DesktopClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void DesktopClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}
