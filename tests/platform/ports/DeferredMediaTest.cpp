#include "platform/ports/DeferredMedia.h"
#include "platform/ports/MediaModule.h"

#include <QLibrary>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The module the build lays out beside the program makes working adapters.
TEST(MediaModule, MakesTheSoundAndCdAdapters)
{
    QLibrary module(QStringLiteral(TAVISU_MEDIA_MODULE));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    auto *makeSound = reinterpret_cast<MediaModule::SoundOutFactory *>(module.resolve(MediaModule::soundOutEntry));
    auto *makeCd = reinterpret_cast<MediaModule::CdAudioFactory *>(module.resolve(MediaModule::cdAudioEntry));
    ASSERT_TRUE(makeSound);
    ASSERT_TRUE(makeCd);

    const std::unique_ptr<SoundOut> sound(makeSound());
    EXPECT_FALSE(sound->play(QStringLiteral("/nonexistent/HAIT.WAV"), Playback::Async, MissingFile::Silent));
    const std::unique_ptr<CdAudio> cd(makeCd(QStringLiteral("/nonexistent/disc.cue")));
    cd->setDeviceType(QStringLiteral("CDAudio"));
    EXPECT_EQ(cd->mode(), CdMode::NotOpen);
    EXPECT_FALSE(cd->execute(CdCommand::Open).isEmpty());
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
