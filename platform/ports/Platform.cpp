#include "Platform.h"

#include "DesktopClipboard.h"
#include "DetachedShell.h"
#include "LocalClock.h"
#include "LogindSession.h"
#include "MersenneRandom.h"
#include "ProcSystemProbe.h"
#include "SdlSoundOut.h"
#include "WindowsStyleDialogs.h"

Platform Platform::real()
{
    Platform platform;
    platform.clock = std::make_unique<LocalClock>();
    platform.random = std::make_unique<MersenneRandom>();
    platform.sound = std::make_unique<SdlSoundOut>();
    platform.dialogs = std::make_unique<WindowsStyleDialogs>();
    platform.shell = std::make_unique<DetachedShell>();
    platform.session = std::make_unique<LogindSession>();
    platform.probe = std::make_unique<ProcSystemProbe>();
    platform.clipboard = std::make_unique<DesktopClipboard>();
    return platform;
}
