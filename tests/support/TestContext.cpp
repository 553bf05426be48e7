/*
 * Wires the real core objects to the fakes. Members are initialised in the order they are
 * declared, and later ones refer to earlier ones, so that order must be kept.
 */
#include "TestContext.h"

#include "core/ProgramDirectory.h"

TestContext::TestContext()
    : fakes(makeFakePlatform())
    , settings(settingsPathIn(directory.path()), *fakes.platform.files, NewFileMode::Private)
    , service(directory.path())
    , sequence(fakes.platform.sound)
    , voice(*fakes.platform.sound, service, directory.path())
    , waiter(*fakes.platform.clock, sequence)
    , animation(character, voice, waiter, service,
                { *fakes.platform.clock, *fakes.platform.random, *fakes.platform.probe })
    , context { fakes.platform, directory.path(), settings, service, voice, waiter, character, animation, sequence }
{
}

QStringList TestContext::playedVoices() const
{
    QStringList names;
    // The directory path ends in "/", so its HAIT.WAV becomes plain "HAIT.WAV"; a path elsewhere
    // stays whole.
    for (const QString &path : fakes.sound->playedPaths())
        names << (path.startsWith(directory.path()) ? path.mid(directory.path().size()) : path);
    return names;
}
