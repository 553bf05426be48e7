#pragma once

#include "FakeArchiver.h"
#include "FakeCdAudio.h"
#include "FakeClipboard.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeFileSaver.h"
#include "FakeRandom.h"
#include "FakeSession.h"
#include "FakeShell.h"
#include "FakeSoundOut.h"
#include "FakeSystemProbe.h"

#include "platform/ports/Platform.h"

// A Platform made of fakes, with typed pointers to each so a test can script and inspect them. The pointers stay
// valid for as long as `platform` owns the fakes.
struct FakePlatform {
    Platform platform;
    FakeClock *clock;
    FakeRandom *random;
    FakeSoundOut *sound;
    FakeDialogs *dialogs;
    FakeFileSaver *files;
    FakeShell *shell;
    FakeSession *session;
    FakeSystemProbe *probe;
    FakeClipboard *clipboard;
    FakeArchiver *archiver;
    FakeCdAudio *cd;
};

FakePlatform makeFakePlatform();
