#pragma once

#include "Archiver.h"
#include "CdAudio.h"
#include "Clipboard.h"
#include "Clock.h"
#include "Dialogs.h"
#include "FileSaver.h"
#include "Random.h"
#include "Session.h"
#include "Shell.h"
#include "SoundOut.h"
#include "SystemProbe.h"

#include <memory>

// Every contact with the outside world, made once at start-up and handed to whoever needs it.
// The program makes it with the real adapters; tests make it with fakes.
struct Platform {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Random> random;
    std::unique_ptr<SoundOut> sound;
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<FileSaver> files;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<Session> session;
    std::unique_ptr<SystemProbe> probe;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<Archiver> archiver;
    std::unique_ptr<CdAudio> cd;

    // The real adapters.
    static Platform real();
};
