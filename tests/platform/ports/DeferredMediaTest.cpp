#include "platform/ports/DeferredMedia.h"
#include "platform/ports/MediaModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool sdlIsMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2");
}

} // namespace

// The module the build lays out beside the program makes working adapters.
TEST(MediaModule, MakesTheSoundAndCdAdapters)
{
    QLibrary module(QStringLiteral(TAVISU_MEDIA_MODULE));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    auto *makeSound = reinterpret_cast<MediaModule::SoundOutFactory *>(module.resolve(MediaModule::soundOutEntry));
    auto *makeCd = reinterpret_cast<MediaModule::CdAudioFactory *>(module.resolve(MediaModule::cdAudioEntry));
    ASSERT_TRUE(makeSound);
    ASSERT_TRUE(makeCd);

    const std::unique_ptr<SoundOut> sound(makeSound({}));
    EXPECT_FALSE(sound->play(QStringLiteral("/nonexistent/HAIT.WAV"), Playback::Async, MissingFile::Silent));
    const std::unique_ptr<CdAudio> cd(makeCd(QStringLiteral("/nonexistent/disc.cue")));
    cd->setDeviceType(QStringLiteral("CDAudio"));
    EXPECT_EQ(cd->mode(), CdMode::NotOpen);
    EXPECT_FALSE(cd->execute(CdCommand::Open).isEmpty());
}

// A sound adapter tells its owner when its device has closed after the sound and a quiet spell; once the
// adapter is gone, unloading the module takes the audio libraries out of memory.
TEST(MediaModule, AnIdleSoundAdapterSaysSoAndTheAudioLibrariesUnloadAfterIt)
{
    QLibrary module(QStringLiteral(TAVISU_MEDIA_MODULE));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    auto *makeSound = reinterpret_cast<MediaModule::SoundOutFactory *>(module.resolve(MediaModule::soundOutEntry));
    ASSERT_TRUE(makeSound);
    int closings = 0;
    std::unique_ptr<SoundOut> sound(makeSound([&closings] { ++closings; }));
    const QString voice = QFileInfo(QStringLiteral(TAVISU_MEDIA_MODULE)).dir().filePath(QStringLiteral("HAIT.WAV"));
    ASSERT_TRUE(sound->play(voice, Playback::Sync));
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(sdlIsMapped());
    EXPECT_TRUE(QTest::qWaitFor([&closings] { return closings > 0; }, 5000));
    EXPECT_EQ(closings, 1);

    sound.reset();
    ASSERT_TRUE(module.unload());
    EXPECT_FALSE(sdlIsMapped());
}

// The test program has no module beside it, as a damaged installation would not: she is silent, the CD device
// cannot be opened, and nothing before the first command tries to load it.
TEST(DeferredMedia, WithoutTheModuleSheIsSilentAndTheCdCannotOpen)
{
    DeferredCdAudio cd(QString {});
    cd.setDeviceType(QStringLiteral("CDAudio"));
    cd.setTo(1000);
    EXPECT_EQ(cd.mode(), CdMode::NotOpen);
    EXPECT_EQ(cd.start(), 0);
    EXPECT_EQ(cd.position(), 0);
    EXPECT_EQ(cd.execute(CdCommand::Open), QStringLiteral("CD オーディオ デバイスを開けません。"));

    DeferredSoundOut sound;
    EXPECT_FALSE(sound.play(QStringLiteral("HAIT.WAV"), Playback::Sync));
    sound.stop();
}
