#pragma once

#include "FakePlatform.h"
#include "TempProgramDir.h"

#include "core/AppContext.h"
#include "core/Character.h"
#include "core/CharacterAnimation.h"
#include "core/SoundSequence.h"
#include "core/Voice.h"
#include "core/Waiter.h"
#include "core/settings/ServiceSettings.h"
#include "core/settings/SettingsFile.h"

// Everything a window of the program needs, made of fakes in a fresh program directory. `context` is what the
// window under test is given; the typed fakes are in `fakes`.
struct TestContext {
    TestContext();

    TempProgramDir directory;
    FakePlatform fakes;
    SettingsFile settings;
    ServiceSettings service;
    SoundSequence sequence;
    Voice voice;
    Waiter waiter;
    Character character;
    CharacterAnimation animation;
    AppContext context;

    // The voice files played so far, as names in the program directory ("HAIT.WAV").
    QStringList playedVoices() const;
};
