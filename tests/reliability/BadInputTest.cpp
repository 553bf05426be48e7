// Starts the real program on damaged program directories: it shows its window, ends cleanly on SIGTERM, and the
// settings file keeps every line it held except those of keys the program wrote again. A logout can come at any
// moment, so one run is ended while her greeting still plays.
#include "ProgramRun.h"
#include "SettingsLines.h"
#include "app/ServiceSettings.h"
#include "app/SettingsFile.h"
#include "platform/text/Cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Her greeting runs for a few seconds after the window appears; the tour ends the program after it.
constexpr auto startUp = 6s;
const QString title = u"Tavisu"_qs;

QString settingsPath(const QString &home)
{
    return home + u"TAVISUP.INI"_qs;
}

void writeSettings(const QString &home, const QByteArray &bytes)
{
    QFile file(settingsPath(home));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray randomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

void removeFilesEndingIn(const QString &home, const QString &suffix)
{
    QDir directory(home);
    for (const QString &name : directory.entryList(QDir::Files)) {
        if (name.endsWith(suffix, Qt::CaseInsensitive)) {
            ASSERT_TRUE(directory.remove(name));
        }
    }
}

enum class EndAt { AfterStartUp, DuringGreeting };

struct DamagedDirectory {
    const char *name;
    void (*damage)(const QString &home);
    EndAt endAt = EndAt::AfterStartUp;
};

const DamagedDirectory damagedDirectories[] = {
    { "binary_settings", [](const QString &home) { writeSettings(home, randomBytes(64 << 10, 932)); } },
    { "settings_with_damaged_lines",
      [](const QString &home) {
          writeSettings(home,
                        "[pach]\r\nTS1=0\r\n\x82\r\n\x85\x40\x80\xFF=\xFD\r\nTS4\r\nlone\rCR=1\r\n"
                            + QByteArray("NUL\0inside=1\r\n", 14) + "[unclosed\r\n=no name\r\n[MEMO]\r\n"
                            + Cp932::encodeLossy(u"メモ=忘れないこと"_qs) + "\r\n" + QByteArray(100000, 'x')
                            + "\r\n[NAME_NAME]\r\nNAME=Tavisu\r\n[Sample_FormPos]\r\nFormLeft=-32768\r\nFormTop=abc");
      } },
    { "no_voice_files", [](const QString &home) { removeFilesEndingIn(home, u".WAV"_qs); } },
    { "no_pictures", [](const QString &home) { removeFilesEndingIn(home, u".BMP"_qs); } },
    // A folder cannot be read or replaced as a file, whoever runs the test.
    { "settings_file_is_a_folder", [](const QString &home) { ASSERT_TRUE(QDir().mkdir(settingsPath(home))); } },
    { "intact_ended_during_greeting", [](const QString &) {}, EndAt::DuringGreeting },
};

// A line may go only because the program wrote its key again.
bool isRewrittenKey(const QByteArray &line, const QList<SettingKey> &written)
{
    const QString text = Cp932::decode(line);
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0)
        return false;
    const QString name = text.first(equals).trimmed();
    return std::any_of(written.begin(), written.end(),
                       [&](const SettingKey &key) { return key.key.compare(name, Qt::CaseInsensitive) == 0; });
}

class BadInput : public ::testing::TestWithParam<DamagedDirectory> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_directory.isValid());
        ASSERT_TRUE(copyBuiltProgramDirectory(home())) << "TAVISU_PROGRAM_DIR must name a built program directory";
    }

    QString home() const { return m_directory.path() + u'/'; }

    QTemporaryDir m_directory;
};

TEST_P(BadInput, StartsAndEndsWithoutLosingWhatTheFilesHeld)
{
    GetParam().damage(home());
    ASSERT_FALSE(HasFatalFailure());
    const QFileInfo settings(settingsPath(home()));
    QByteArray before;
    if (settings.isFile()) {
        QFile file(settings.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        before = file.readAll();
    }

    ProgramRun run(home());
    ASSERT_TRUE(run.waitForWindow(title, 20s)) << "no main window appeared";
    if (GetParam().endAt == EndAt::AfterStartUp)
        std::this_thread::sleep_for(startUp);
    ASSERT_TRUE(run.isRunning()) << "the program ended by itself";
    run.terminate();
    EXPECT_EQ(run.waitForExit(10s), 0) << "the program did not end cleanly on SIGTERM";

    if (!settings.isFile())
        return;
    QFile file(settings.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    const QList<SettingKey> written = keysOf(after);
    for (const QByteArray &line : linesLost(before, after))
        EXPECT_TRUE(isRewrittenKey(line, written)) << "lost the line " << line.toHex().toStdString();
    ServiceSettings service(home());
    service.loadServiceSettings(SettingsFile(settings.filePath()));
}

INSTANTIATE_TEST_SUITE_P(Directories, BadInput, ::testing::ValuesIn(damagedDirectories),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
