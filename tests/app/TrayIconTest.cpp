/*
 * Exercises the autostart entry and the tray icon on a real widget, with settings and files in
 * temporary places. The entry is a desktop file below a given configuration folder, so its tests
 * read that file back as text. The tray test triggers the menu actions in one sequence on the same
 * window, each step starting from the state the last one left. A second tray over the same
 * settings and folder then shows what outlives the first.
 */
#include "app/TrayIcon.h"

#include "core/settings/SettingsFile.h"
#include "tests/platform/QtPrinters.h"
#include "tests/support/TestContext.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty string, so the content checks on it fail plainly.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(AutostartEntry, WritesTheEntryCreatingTheFolderAndRemovesIt)
{
    const QTemporaryDir config;
    const AutostartEntry entry(config.path(), u"/opt/my apps/tavisu"_qs);
    EXPECT_FALSE(entry.enabled());
    ASSERT_TRUE(entry.setEnabled(true));
    EXPECT_TRUE(entry.enabled());
    EXPECT_EQ(entry.path(), config.path() + u"/autostart/tavisu.desktop"_qs);
    const QString text = fileText(entry.path());
    EXPECT_TRUE(text.startsWith(u"[Desktop Entry]\n"_qs));
    // The program path has a space in it: Exec must quote it, while TryExec takes the bare path.
    EXPECT_TRUE(text.contains(u"\nExec=\"/opt/my apps/tavisu\"\n"_qs)) << text.toStdString();
    // Once she is removed, a login finds the program missing and starts nothing.
    EXPECT_TRUE(text.contains(u"\nTryExec=/opt/my apps/tavisu\n"_qs)) << text.toStdString();
    ASSERT_TRUE(entry.setEnabled(false));
    EXPECT_FALSE(entry.enabled());
    // Disabling an entry that is already gone still counts as success.
    EXPECT_TRUE(entry.setEnabled(false));
}

TEST(AutostartEntry, ReportsAFolderItCannotMake)
{
    const QTemporaryDir scratch;
    // A plain file stands where the configuration folder should be, so no autostart folder can be
    // made below it.
    QFile blocker(scratch.path() + u"/config"_qs);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const AutostartEntry entry(blocker.fileName(), u"/usr/bin/tavisu"_qs);
    EXPECT_FALSE(entry.setEnabled(true));
    EXPECT_FALSE(entry.enabled());
}

TEST(TrayIcon, ShowsHidesKeepsAboveStartsAtLoginAndQuits)
{
    TestContext test;
    SettingsFile &settings = test.settings;
    const QTemporaryDir config;
    QWidget window;
    TrayIcon tray(window, settings, AutostartEntry(config.path(), u"/usr/bin/tavisu"_qs), QString());
    tray.applyKeepAbove();
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    window.show();

    tray.showHideAction()->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(tray.showHideAction()->text(), u"姿を見せる"_qs);
    tray.showHideAction()->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(tray.showHideAction()->text(), u"姿を隠す"_qs);

    tray.keepAboveAction()->trigger();
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a widget when its window flags change, so the window must have been shown again.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(settings.readSettingInt(u"Desktop", u"KeepAbove", 0), 1);

    tray.autostartAction()->trigger();
    EXPECT_TRUE(QFile::exists(config.path() + u"/autostart/tavisu.desktop"_qs));

    // The next start reads the choices back.
    QWidget next;
    TrayIcon nextTray(next, settings, AutostartEntry(config.path(), u"/usr/bin/tavisu"_qs), QString());
    nextTray.applyKeepAbove();
    EXPECT_TRUE(next.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(nextTray.autostartAction()->isChecked());

    // The settings open from the menu too, for a keyboard that cannot right-click her.
    bool settingsRequested = false;
    QObject::connect(&tray, &TrayIcon::settingsRequested, [&] { settingsRequested = true; });
    EXPECT_EQ(tray.settingsAction()->text(), u"サービス設定"_qs);
    tray.settingsAction()->trigger();
    EXPECT_TRUE(settingsRequested);

    tray.quitAction()->trigger();
    EXPECT_FALSE(window.isVisible());
}
