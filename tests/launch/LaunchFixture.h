#pragma once

#include "tests/support/FakePlatform.h"
#include "tests/support/ScopedEnv.h"

#include "platform/forms/ControlHost.h"
#include "platform/forms/CustomControl.h"

#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// The real launch library loaded by the control host with fake ports, and a shown form to put buttons on. The
// config folder (the Windows directory) and the desktop's data folders are fresh temporary ones.
struct LaunchFixture {
    explicit LaunchFixture(HostMode mode = HostMode::Run);

    // A LaunchButton of width x height pixels at `place` on the form, with the form data given.
    CustomControl *button(const FormData &saved = {}, QSize size = { 100, 40 }, QPoint place = { 10, 10 });

    // The button's client area as drawn (its one-pixel border cut off).
    static QImage face(CustomControl *control);
    // The pointer moves over the widget (with the buttons held down).
    static void moveMouse(QWidget *widget, QPoint to, Qt::MouseButtons held = Qt::NoButton);
    // Drags and drops the files on the widget as a file manager would; true when the widget took the drop.
    static bool drop(QWidget *widget, const QStringList &files);
    // A file in the scratch folder with the given bytes; executable when asked.
    QString file(const QString &name, bool executable = false, const QByteArray &bytes = "x");
    // An icon picture in one colour, and a desktop entry whose Exec starts `program` and whose Icon is that picture.
    QString desktopEntry(const QString &name, const QString &exec, const QColor &iconColour);

    // The library's instance handle, and the built library file.
    static HINSTANCE instance();
    static QString libraryPath();

    QTemporaryDir scratch;
    ScopedEnv configHome;
    ScopedEnv dataHome;
    ScopedEnv dataDirs;
    FakePlatform fakes;
    std::unique_ptr<ControlHost> host;
    std::unique_ptr<QWidget> form;
};
