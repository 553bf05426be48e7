// Her window carries her own icon, wherever the program was unpacked. The media module comes with her first word
// and stays for the rest of the run, however long she is quiet afterwards.
#include "Desktop.h"
#include "DesktopRun.h"
#include "UserSteps.h"

#include "resources/ResourceNames.h"

#include <QThread>

#include <chrono>

namespace {

using namespace std::chrono_literals;

using StartUpTest = DesktopRun;

TEST_F(StartUpTest, TheMediaModuleStaysLoadedAfterHerLastSound)
{
    ASSERT_TRUE(start({}));
    // Her greeting is over, and her sound device has closed for quiet.
    QThread::sleep(5);
    ASSERT_TRUE(run().isRunning()) << run().describe();
    EXPECT_TRUE(run().mappedFiles().join(u'\n').contains(u"libtavisumedia.so"_qs)) << run().describe();
}

TEST_F(StartUpTest, HerWindowShowsHerIcon)
{
    ASSERT_TRUE(start({}));
    // The icon's first picture begins with its width and height: her own picture's, where the generic icon a
    // window gets without one has a size of its own.
    // She sets it once her first frame is drawn, a moment after the window is mapped.
    const QSize size = ResourceNames::applicationIcon.size;
    const QString header = u"= %1, %2, "_qs.arg(size.width()).arg(size.height());
    std::optional<QString> icon;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    do {
        icon = Desktop::windowProperty(UserSteps::mainTitle,
                                       { u"-f"_qs, u"_NET_WM_ICON"_qs, u"32c"_qs, u"_NET_WM_ICON"_qs });
        if (icon && icon->contains(header))
            break;
        QThread::msleep(100);
    } while (std::chrono::steady_clock::now() < deadline);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->contains(header)) << icon->left(100).toStdString();
}

} // namespace
