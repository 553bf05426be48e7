#pragma once

#include "app/MainWindow.h"
#include "app/MainWindowHooks.h"
#include "app/MainWindowUtilityHost.h"
#include "core/CharacterPicture.h"
#include "tests/utilities/RigContext.h"
#include "utilities/DesktopUtilities.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

// The hooks of the main window answered as the program answers them: by the desktop utilities.
struct UtilitiesHooks : MainWindowHooks {
    DesktopUtilities *utilities = nullptr;
    int closeAllCalls = 0;

    void loadState() override { utilities->loadState(); }
    void prepareArchiver() override { utilities->prepareArchiver(); }
    void setResourceWarningLevel(int percent) override { utilities->setResourceWarningLevel(percent); }
    void startTimers() override { utilities->startResourceTimer(); }
    void saveState() override { utilities->saveState(); }
    void closeForSessionEnd() override { ++closeAllCalls; }
    void activated() override { utilities->activated(); }
    void fillStorageList() override { utilities->fillStorageList(); }
    void filesDropped(const QStringList &paths) override { utilities->filesDropped(paths); }
    bool dropWelcome() override { return utilities->dropWelcome(); }
};

// The real main window with the desktop utilities installed, on fake ports in a fresh program directory.
struct UtilitiesOnMainWindowRig : RigContext {
    UtilitiesHooks hooks;
    MainWindow window { t.context, hooks };
    MainWindowUtilityHost host { window, t.directory.path() };
    DesktopUtilities utilities { t.context, host };

    explicit UtilitiesOnMainWindowRig(bool started = true)
    {
        hooks.utilities = &utilities;
        host.install(utilities);
        if (started)
            start();
    }

    void start()
    {
        window.start();
        t.fakes.sound->clear();
    }

    // The events of a drop from a file manager: the drag enters with the files' URLs and, when taken, they are
    // dropped. Whether each event was accepted.
    struct Delivery {
        bool entered = false;
        bool dropped = false;
    };
    Delivery deliverDrop(const QStringList &paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        CharacterPicture *picture = window.characterPicture();
        QDragEnterEvent enter(QPoint(60, 60), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &enter);
        if (!enter.isAccepted())
            return {};
        QDropEvent dropped(QPointF(60, 60), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &dropped);
        return { true, dropped.isAccepted() };
    }
    // A drop and her reaction to it, which comes once the drop event has returned.
    bool drop(const QStringList &paths)
    {
        const bool entered = deliverDrop(paths).entered;
        QCoreApplication::sendPostedEvents(window.characterPicture(), QEvent::MetaCall);
        return entered;
    }

    void click(MainIcon icon, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(window.icon(icon), button); }

    bool iconShown(MainIcon icon) const { return window.icon(icon)->y() == 96; }
};
