// The sound and CD adapters made from the media module the build lays out, as her program makes them.
#include "platform/ports/DeferredMedia.h"
#include "platform/ports/FileLookup.h"
#include "platform/ports/MediaModule.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

const QString programFolder = QFileInfo(QStringLiteral(TAVISU_MEDIA_MODULE)).dir().path() + u'/';
const QString voice = programFolder + QStringLiteral("HAIT.WAV");

// SDL plays through a thread of its own while a device is open.
bool audioDeviceOpen()
{
    for (const QFileInfo &task :
         QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(task.filePath() + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("SDLAudio"))
            return true;
    }
    return false;
}

bool moduleMapped()
{
    void *handle = ::dlopen(TAVISU_MEDIA_MODULE, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

class LoadedMedia : public ::testing::Test {
protected:
    void SetUp() override { setShippedFolders(QDir::tempPath(), { programFolder }); }
};

// Her voice, then the CD panel with no drive: after the quiet spell that closes the sound device, the CD adapter
// still answers, and the next sound plays.
TEST_F(LoadedMedia, AfterTheLastSoundTheCdAdapterStillAnswers)
{
    DeferredSoundOut sound;
    DeferredCdAudio cd(QStringLiteral("/nonexistent/drive"));
    cd.setDeviceType(QStringLiteral("CDAudio"));
    ASSERT_TRUE(sound.play(voice, Playback::Sync));
    EXPECT_EQ(cd.execute(CdCommand::Open), QStringLiteral("CD オーディオ デバイスを開けません。"));
    ASSERT_TRUE(QTest::qWaitFor([] { return !audioDeviceOpen(); }, 10000));
    QTest::qWait(100);
    EXPECT_TRUE(moduleMapped());
    EXPECT_EQ(cd.mode(), CdMode::NotOpen);
    EXPECT_EQ(cd.execute(CdCommand::Open), QStringLiteral("CD オーディオ デバイスを開けません。"));
    EXPECT_TRUE(sound.play(voice, Playback::Async));
}

// A window opened while she speaks (the alarm box over the spoken time) runs its own event loop inside her
// waiting for the sound; the device closes for quiet in there, and the wait still returns into working code.
TEST_F(LoadedMedia, AQuietSpellInsideAWaitForTheSoundLeavesItWorking)
{
    DeferredSoundOut sound;
    bool boxShown = false;
    QTimer::singleShot(0, [&boxShown] {
        boxShown = true;
        QEventLoop box;
        QTimer poll;
        poll.callOnTimeout([&box] {
            if (!audioDeviceOpen())
                box.quit();
        });
        poll.start(20);
        QTimer::singleShot(10000, &box, &QEventLoop::quit);
        box.exec();
        QTest::qWait(100);
    });
    EXPECT_TRUE(sound.play(voice, Playback::Sync));
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(moduleMapped());
    EXPECT_TRUE(sound.play(voice, Playback::Sync));
}

} // namespace
