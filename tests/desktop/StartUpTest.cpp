// What her start-up leaves for later: the libraries that only extracting an archive, a password and the doze
// detector's pointer watch need are opened at their first use, not loaded with the program before her first frame.
#include "DesktopRun.h"

#include <QThread>

#include <chrono>

using namespace std::chrono_literals;

namespace {

using StartUpTest = DesktopRun;

const QString pointerWatchLibrary = u"libxcb-xinput"_qs;

bool mapsLibrary(ProgramRun &run, const QString &library)
{
    return run.mappedFiles().join(u'\n').contains(library);
}

TEST_F(StartUpTest, LibrariesOfLaterUsesWaitForTheirUse)
{
    ASSERT_TRUE(start({}));
    // Her greeting is over, and her timers have started.
    QThread::sleep(5);
    ASSERT_TRUE(run().isRunning()) << run().describe();
    ASSERT_TRUE(mapsLibrary(run(), u"libQt6Widgets"_qs)) << "her memory map could not be read";
    for (const QString &library : { u"liblhasa"_qs, u"libsodium"_qs, pointerWatchLibrary })
        EXPECT_FALSE(mapsLibrary(run(), library)) << library.toStdString() << " was loaded at start";
}

TEST_F(StartUpTest, DozeDetectorOpensThePointerWatchLibrary)
{
    ASSERT_TRUE(start({ u"[SETDATA]"_qs, u"SET_1=1"_qs }));
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!mapsLibrary(run(), pointerWatchLibrary) && run().isRunning() && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(100);
    EXPECT_TRUE(mapsLibrary(run(), pointerWatchLibrary)) << run().describe();
}

} // namespace
