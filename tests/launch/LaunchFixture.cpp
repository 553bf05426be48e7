/*
 * Builds a small desktop in a temporary folder, loads the launch library into a control host and
 * lets tests put buttons on a shown form, drive them with events and read back what they paint.
 * The constructor comes first, because button() relies on the loaded library and the form it
 * leaves behind. moveMouse() and drop() deliver their events directly to a widget, so its handlers
 * have run when they return. file() and desktopEntry() fill the scratch folder that the
 * environment variables point into.
 */
#include "LaunchFixture.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QUrl>

// Members are built in the order of the header: the scratch folder before the paths derived from
// it, the environment before the platform and the host. They go in reverse, so the form and its
// child buttons are destroyed while the host still exists.
LaunchFixture::LaunchFixture(HostMode mode)
    : configHome("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")))
    , dataHome("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")))
    , dataDirs("XDG_DATA_DIRS", scratch.filePath(QStringLiteral("system")))
    , fakes(makeFakePlatform())
    , host(std::make_unique<ControlHost>(fakes.platform, mode, scratch.filePath(QStringLiteral("starter"))))
    , form(std::make_unique<QWidget>())
{
    QDir(scratch.path()).mkpath(QStringLiteral("data/applications"));
    if (!host->loadLibrary(libraryPath()))
        qFatal("the launch library did not load");
    form->resize(400, 300);
    form->move(100, 100);
    form->show();
    QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the form did not become active");
}

CustomControl *LaunchFixture::button(const FormData &saved, QSize size, QPoint place)
{
    FormData data = saved;
    // The geometry is given as 15 units per pixel, so the default 100 x 40 button gets Width 1500
    // and Height 600.
    data.insert(data.begin(),
                { { QStringLiteral("Width"), size.width() * 15 },
                  { QStringLiteral("Height"), size.height() * 15 },
                  { QStringLiteral("Left"), place.x() * 15 },
                  { QStringLiteral("Top"), place.y() * 15 } });
    CustomControl *control
        = host->createControl(QStringLiteral("LaunchButton"), form.get(), QStringLiteral("LaunchBtn1"), data);
    if (!control)
        qFatal("no LaunchButton");
    return control;
}

QImage LaunchFixture::face(CustomControl *control)
{
    // RGB32 pixels read back with alpha 255, so they compare equal to qRgb() values.
    const QImage drawn = control->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return drawn.copy(drawn.rect().adjusted(1, 1, -1, -1));
}

void LaunchFixture::moveMouse(QWidget *widget, QPoint to, Qt::MouseButtons held)
{
    QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

bool LaunchFixture::drop(QWidget *widget, const QStringList &files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls.append(QUrl::fromLocalFile(file));
    data.setUrls(urls);
    const QPoint centre = widget->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // A widget that refuses the drag gets no drop event, as in a real drag.
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &dropped);
    // The button takes the files once the drop is over.
    QCoreApplication::processEvents();
    return dropped.isAccepted();
}

QString LaunchFixture::file(const QString &name, bool executable, const QByteArray &bytes)
{
    const QString path = scratch.filePath(name);
    // Opening a file for writing does not make its folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    if (executable)
        out.setPermissions(out.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

QString LaunchFixture::desktopEntry(const QString &name, const QString &exec, const QColor &iconColour)
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(iconColour);
    const QString iconPath = scratch.filePath(name + QStringLiteral(".png"));
    picture.save(iconPath);
    const QByteArray entry = "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + exec.toUtf8()
        + "\nIcon=" + iconPath.toUtf8() + "\n";
    return file(QStringLiteral("data/applications/") + name + QStringLiteral(".desktop"), false, entry);
}

HINSTANCE LaunchFixture::instance()
{
    return GetModuleHandle("LAUNCH");
}

QString LaunchFixture::libraryPath()
{
    return QStringLiteral(LAUNCH_LIBRARY);
}
