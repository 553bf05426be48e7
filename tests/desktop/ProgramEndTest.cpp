// Ctrl+C in the terminal that started her ends her as the end of the desktop session does: through the exit
// sequence, which saves her place and the notes that were open.
#include "DesktopRun.h"
#include "ProgramFiles.h"
#include "UserSteps.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

using ProgramEndTest = DesktopRun;

TEST_F(ProgramEndTest, InterruptRunsTheExitSequence)
{
    ASSERT_TRUE(start(withNote()));
    ASSERT_TRUE(UserSteps::waitForWindow(UserSteps::noteTitle));
    run().interrupt();
    EXPECT_EQ(run().waitForExit(20s), 0) << run().describe();
    const QString saved = QString::fromLatin1(ProgramFiles::contentOf(home() + ProgramFiles::settingsName));
    EXPECT_TRUE(saved.contains(u"[Sample_FormPos]\r\nFormLeft="_qs)) << saved.toStdString();
    EXPECT_TRUE(saved.contains(u"FOX_1=1"_qs)) << "the open note was not kept open";
}

} // namespace
