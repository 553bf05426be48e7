/*
 * Builds a Platform in which each port is a fake, and keeps a typed pointer to each one beside it.
 */
#include "FakePlatform.h"

namespace {

template<typename Fake, typename Port> Fake *install(std::unique_ptr<Port> &slot)
{
    auto fake = std::make_unique<Fake>();
    // Taken before the move, which leaves fake empty. The object itself stays where it is on the
    // heap, so the pointer also survives moving the FakePlatform.
    Fake *pointer = fake.get();
    slot = std::move(fake);
    return pointer;
}

} // namespace

FakePlatform makeFakePlatform()
{
    FakePlatform fakes {};
    fakes.clock = install<FakeClock>(fakes.platform.clock);
    fakes.random = install<FakeRandom>(fakes.platform.random);
    fakes.sound = install<FakeSoundOut>(fakes.platform.sound);
    fakes.dialogs = install<FakeDialogs>(fakes.platform.dialogs);
    fakes.files = install<FakeFileSaver>(fakes.platform.files);
    fakes.shell = install<FakeShell>(fakes.platform.shell);
    fakes.session = install<FakeSession>(fakes.platform.session);
    fakes.probe = install<FakeSystemProbe>(fakes.platform.probe);
    fakes.clipboard = install<FakeClipboard>(fakes.platform.clipboard);
    fakes.archiver = install<FakeArchiver>(fakes.platform.archiver);
    fakes.cd = install<FakeCdAudio>(fakes.platform.cd);
    return fakes;
}
