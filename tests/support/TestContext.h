#pragma once

#include "FakePlatform.h"
#include "TempProgramDir.h"

#include "app/AppContext.h"
#include "app/Character.h"
#include "app/CharacterAnimation.h"
#include "app/ServiceSettings.h"
#include "app/SettingsFile.h"
#include "app/Voice.h"
#include "app/Waiter.h"

// Everything a window of the program needs, made of fakes in a fresh program directory. `context` is what the
// window under test is given; the typed fakes are in `fakes`.
struct TestContext {
    TestContext();

    TempProgramDir directory;
    FakePlatform fakes;
    SettingsFile settings;
    ServiceSettings service;
    Voice voice;
    Waiter waiter;
    Character character;
    CharacterAnimation animation;
    AppContext context;

    // The voice files played so far, as names in the program directory ("HAIT.WAV").
    QStringList playedVoices() const;
};
