/*
 * Builds the set of adapters that connect the program to the real system. Each is stored under its
 * abstract interface, so this is where the concrete classes are chosen, and the returned Platform
 * owns them all.
 */
#include "Platform.h"

#include "AtomicFileSaver.h"
#include "DeferredMedia.h"
#include "DesktopClipboard.h"
#include "DetachedShell.h"
#include "LhasaArchiver.h"
#include "LocalClock.h"
#include "LogindSession.h"
#include "MersenneRandom.h"
#include "ProcSystemProbe.h"
#include "WindowsStyleDialogs.h"

Platform Platform::real()
{
    Platform platform;
    platform.clock = std::make_unique<LocalClock>();
    // Seeded from the time here; a sequence that must repeat needs a call of seed() afterwards.
    platform.random = std::make_unique<MersenneRandom>();
    platform.sound = std::make_unique<DeferredSoundOut>();
    platform.dialogs = std::make_unique<WindowsStyleDialogs>();
    platform.files = std::make_unique<AtomicFileSaver>();
    platform.shell = std::make_unique<DetachedShell>();
    // No bus connection is made yet: end() opens it when first called.
    platform.session = std::make_unique<LogindSession>();
    platform.probe = std::make_unique<ProcSystemProbe>();
    platform.clipboard = std::make_unique<DesktopClipboard>();
    platform.archiver = std::make_unique<LhasaArchiver>();
    // A drive or a CUE/BIN image can be named for the CD panel; otherwise the system's default drive plays.
    platform.cd = std::make_unique<DeferredCdAudio>(qEnvironmentVariable("TAVISU_CD_DEVICE"));
    return platform;
}
