// Ends the real program (SIGTERM, as at logout) when it cannot save: its program directory on a file system that
// is full, or a settings file the user made read-only. The old settings file must stay as it was, byte for byte and
// with its mode, no temporary file may be left, and the failure must be told on standard error, never in a window
// that would hold up the logout.
#include "ProgramFiles.h"
#include "ProgramRun.h"
#include "UserSteps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using namespace ProgramFiles;

namespace {

constexpr auto startUp = 6s;

enum class Obstacle { FullDisk, ReadOnlyFile };

struct Case {
    const char *name;
    Obstacle obstacle;
};

const Case cases[] = {
    { "full_disk", Obstacle::FullDisk },
    { "read_only_settings_file", Obstacle::ReadOnlyFile },
};

mode_t modeOf(const QString &path)
{
    struct stat status { };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A file system that holds a copy of the program directory, whose size differs between builds, with room for her
// start-up writes; the test fills the rest once she runs.
QByteArray smallFileSystemOptions()
{
    constexpr qint64 room = 16 * 1024 * 1024;
    qint64 size = room;
    QDirIterator files(qEnvironmentVariable("TAVISU_PROGRAM_DIR"), QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        size += files.nextFileInfo().size();
    return "size=" + QByteArray::number(size);
}

void fillTheDisk(const QString &folder)
{
    QFile filler(folder + QStringLiteral("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(64 * 1024, 'f');
    while (filler.write(block) > 0 && filler.flush()) { }
    // The last bytes of a nearly full file system go to whatever fits.
    while (filler.write("f", 1) == 1 && filler.flush()) { }
}

class CannotSave : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_directory.isValid());
        if (GetParam().obstacle == Obstacle::FullDisk) {
            if (::geteuid() != 0)
                GTEST_SKIP() << "mounting a small file system needs root";
            if (::mount("tmpfs", QFile::encodeName(home()).constData(), "tmpfs", 0,
                        smallFileSystemOptions().constData())
                != 0)
                GTEST_SKIP() << "no tmpfs mount here";
            m_mounted = true;
        }
        ASSERT_TRUE(copyBuiltProgramDirectory(home()));
    }
    void TearDown() override
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(home()).constData(), MNT_DETACH);
    }

    QString home() const { return m_directory.path() + u'/'; }

    QTemporaryDir m_directory;
    bool m_mounted = false;
};

TEST_P(CannotSave, LogoutKeepsTheOldSettingsFileAndSaysWhy)
{
    QStringList lines = placedWindows();
    lines << u"[NAME_NAME]"_qs << u"NAME=Tavisu"_qs << u"[CALC]"_qs << u"ML=12345"_qs;
    const QByteArray before = crlfLines(lines);
    ASSERT_TRUE(writeFile(home() + settingsName, before));
    if (GetParam().obstacle == Obstacle::ReadOnlyFile) {
        ASSERT_EQ(::chmod(QFile::encodeName(home() + settingsName).constData(), 0444), 0);
    }
    const mode_t modeBefore = modeOf(home() + settingsName);

    ProgramRun run(home(), ProgramRun::ErrorOutput::Kept);
    ASSERT_TRUE(run.waitForWindow(UserSteps::mainTitle.toString(), 20s)) << run.describe();
    std::this_thread::sleep_for(startUp);
    if (GetParam().obstacle == Obstacle::FullDisk) {
        fillTheDisk(home());
        ASSERT_FALSE(HasFatalFailure());
    }
    run.terminate();
    EXPECT_EQ(run.waitForExit(10s), 0) << run.describe();

    EXPECT_EQ(contentOf(home() + settingsName), before);
    EXPECT_EQ(modeOf(home() + settingsName), modeBefore);
    const QStringList leftOver = QDir(home()).entryList({ u".TAVISUP*"_qs }, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(leftOver.isEmpty()) << leftOver.join(u' ').toStdString();
    const QByteArray told = run.standardError();
    EXPECT_TRUE(told.contains("could not save " + QFile::encodeName(home() + settingsName))) << told.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Obstacles, CannotSave, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
