// What her start-up loads: the media module comes with her first word and stays for the rest of the run, however
// long she is quiet afterwards.
#include "DesktopRun.h"

#include <QThread>

namespace {

using StartUpTest = DesktopRun;

TEST_F(StartUpTest, TheMediaModuleStaysLoadedAfterHerLastSound)
{
    ASSERT_TRUE(start({}));
    // Her greeting is over, and her sound device has closed for quiet.
    QThread::sleep(5);
    ASSERT_TRUE(run().isRunning()) << run().describe();
    EXPECT_TRUE(run().mappedFiles().join(u'\n').contains(u"libtavisumedia.so"_qs)) << run().describe();
}

} // namespace
