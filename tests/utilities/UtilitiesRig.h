#pragma once

#include "FakeUtilityHost.h"
#include "tests/utilities/RigContext.h"
#include "utilities/DesktopUtilities.h"

#include <QTest>

// The desktop utilities on a fake host and fake ports in a fresh program directory, driven as the main window
// drives them: its start-up hooks, the drop on her and its icons' clicks are forwarded calls.
struct UtilitiesRig : RigContext {
    FakeUtilityHost host;
    DesktopUtilities utilities { t.context, host };

    explicit UtilitiesRig(bool started = true)
    {
        if (started)
            start();
    }

    // The utilities' part of the main window's start-up, in its order.
    void start()
    {
        t.service.loadServiceSettings(t.settings);
        utilities.loadState();
        utilities.prepareArchiver();
        utilities.setResourceWarningLevel(t.service.resourceThreshold10() ? 10 : 20);
        utilities.startResourceTimer();
        t.fakes.sound->clear();
    }

    // A drop on her: taken only when the utilities welcome it.
    bool drop(const QStringList &paths)
    {
        if (!utilities.dropWelcome())
            return false;
        utilities.filesDropped(paths);
        return true;
    }
};
