// A data folder she cannot use: she says so in a box at start, naming the folder, and a second start still only
// brings the first forward, since her lock is made in the runtime folder whatever the data folder allows.
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct UnusableFolder {
    const char *name;
    // Made below the scratch folder; the data folder is `dataFolder` below it.
    const char *file;
    const char *dataFolder;
};

class DataFolder : public ::testing::TestWithParam<UnusableFolder> { };

TEST_P(DataFolder, IsToldAtStartAndASecondStartRunsNoSecondInstance)
{
    const QTemporaryDir scratch;
    const QString program = scratch.filePath(u"program/"_qs);
    ASSERT_TRUE(copyBuiltProgramDirectory(program));
    QFile file(scratch.filePath(QString::fromUtf8(GetParam().file)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir().mkpath(scratch.filePath(u"run"_qs)));
    const QStringList environment { u"TAVISU_HOME="_qs + scratch.filePath(QString::fromUtf8(GetParam().dataFolder)),
                                    u"XDG_RUNTIME_DIR="_qs + scratch.filePath(u"run"_qs) };

    ProgramRun first(program, ProgramRun::ErrorOutput::Forwarded, environment);
    ASSERT_TRUE(first.waitForWindow(u"注意"_qs, 30s)) << first.describe();
    ProgramRun second(program, ProgramRun::ErrorOutput::Forwarded, environment);
    EXPECT_EQ(second.waitForExit(15s), 0) << second.describe();
    EXPECT_TRUE(first.isRunning()) << first.describe();
}

INSTANTIATE_TEST_SUITE_P(Folders, DataFolder,
                         ::testing::Values(UnusableFolder { "AFile", "data", "data" },
                                           UnusableFolder { "BelowAFile", "data", "data/tavisu" }),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
