// Her window carries her own icon, wherever the program was unpacked. What her start-up leaves for later: the libraries
// that only extracting an archive, a password and the doze detector's pointer watch need are opened at their first use,
// not loaded with the program before her first frame.
#include "Desktop.h"
#include "DesktopRun.h"
#include "UserSteps.h"

#include "resources/ResourceNames.h"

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

TEST_F(StartUpTest, HerWindowShowsHerIcon)
{
    ASSERT_TRUE(start({}));
    // The icon's first picture begins with its width and height: her own picture's, where the generic icon a
    // window gets without one has a size of its own.
    const std::optional<QString> icon = Desktop::windowProperty(
        UserSteps::mainTitle, { u"-f"_qs, u"_NET_WM_ICON"_qs, u"32c"_qs, u"_NET_WM_ICON"_qs });
    ASSERT_TRUE(icon);
    const QSize size = ResourceNames::applicationIcon.size;
    EXPECT_TRUE(icon->contains(u"= %1, %2, "_qs.arg(size.width()).arg(size.height()))) << icon->left(100).toStdString();
}

} // namespace
