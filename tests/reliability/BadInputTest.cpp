// Starts the real program on damaged program directories: it shows its window, opens what the row visits, ends
// cleanly on SIGTERM, and loses nothing the directory held. The settings file keeps every line except those of
// keys the program wrote again; every other file stays as it was. A logout can come at any moment, so one run is
// ended while her greeting still plays.
#include "ProgramFiles.h"
#include "ProgramRun.h"
#include "SettingsLines.h"
#include "UserSteps.h"
#include "core/settings/ServiceSettings.h"
#include "core/settings/SettingsFile.h"
#include "platform/ports/AtomicFileSaver.h"
#include "platform/text/Cp932.h"
#include "platform/text/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <thread>

#include <unistd.h>

using namespace std::chrono_literals;
using namespace ProgramFiles;

namespace {

// Her greeting runs for a few seconds after the window appears; the tour ends the program after it.
constexpr auto startUp = 6s;

void writeSettings(const QString &home, const QByteArray &bytes)
{
    ASSERT_TRUE(writeFile(home + settingsName, bytes));
}

QByteArray randomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// A note in use whose text file is ten megabytes of lines.
void writeHugeNote(const QString &home)
{
    writeSettings(home, crlfLines({ u"[FORMS1]"_qs, u"FOX_1=1"_qs, u"[MOVEFORM_1]"_qs, u"TIME_1=X"_qs }));
    QByteArray text;
    for (int line = 0; text.size() < (10 << 20); ++line)
        text += TextFile::encode(u"覚え書き %1: 買い物、電話、会議の資料を忘れないこと\n"_qs.arg(line));
    ASSERT_TRUE(writeFile(home + firstNoteName, text));
}

// Today's day file cut short inside its header: a sign without digits, a negative size code, a colour code past the
// table, a code that is half of a two-byte character.
void writeShortDay(const QString &home, qsizetype size)
{
    ASSERT_TRUE(writeFile(home + dayFileName(QDate::currentDate()), QByteArray("-9+9\x82\xFF").first(size)));
}

const QString storageName = u"FILE_X"_qs;

void fillStorage(const QString &home)
{
    ASSERT_TRUE(writeFile(home + storageName + u"/預けた文書.TXT"_qs, "kept for later\r\n"));
    ASSERT_TRUE(writeFile(home + storageName + u"/PHOTO.BMP"_qs, randomBytes(4096, 7)));
}

enum class EndAt { AfterStartUp, DuringGreeting };

struct DamagedDirectory {
    const char *name;
    void (*damage)(const QString &home);
    EndAt endAt = EndAt::AfterStartUp;
    // What a user opens before the end, where the damage matters.
    ::testing::AssertionResult (*visit)() = nullptr;
    // A path made unreadable (mode 000) while the program runs.
    const char16_t *lockedPath = nullptr;
};

void PrintTo(const DamagedDirectory &row, std::ostream *out)
{
    *out << row.name;
}

::testing::AssertionResult showNote()
{
    return UserSteps::waitForWindow(UserSteps::noteTitle);
}

// The calendar takes a text for today; "作成" cannot save it.
::testing::AssertionResult writeDayText()
{
    ::testing::AssertionResult done = UserSteps::openCalendar();
    if (done)
        done = UserSteps::typeAtStart(UserSteps::calendarDayText, u"x"_qs);
    if (done)
        done = UserSteps::clickOn(UserSteps::calendarSaveButton);
    // The button acknowledges with her voice before it saves.
    std::this_thread::sleep_for(3s);
    return done;
}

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
    { "no_voice_files", [](const QString &home) { ASSERT_TRUE(removeFilesEndingIn(home, u".WAV"_qs)); } },
    { "no_pictures", [](const QString &home) { ASSERT_TRUE(removeFilesEndingIn(home, u".BMP"_qs)); } },
    // A folder cannot be read or replaced as a file, whoever runs the test.
    { "settings_file_is_a_folder", [](const QString &home) { ASSERT_TRUE(QDir().mkdir(home + settingsName)); } },
    { "intact_ended_during_greeting", [](const QString &) {}, EndAt::DuringGreeting },
    { "note_of_ten_megabytes", writeHugeNote, EndAt::AfterStartUp, showNote },
    // Today's notice shows the day at start-up (an empty one has none); then the calendar opens on it.
    { "day_file_of_0_bytes", [](const QString &home) { writeShortDay(home, 0); }, EndAt::AfterStartUp,
      UserSteps::openCalendar },
    { "day_file_of_1_byte", [](const QString &home) { writeShortDay(home, 1); }, EndAt::AfterStartUp,
      UserSteps::openCalendar },
    { "day_file_of_2_bytes", [](const QString &home) { writeShortDay(home, 2); }, EndAt::AfterStartUp,
      UserSteps::openCalendar },
    { "day_file_of_3_bytes", [](const QString &home) { writeShortDay(home, 3); }, EndAt::AfterStartUp,
      UserSteps::openCalendar },
    { "day_file_of_4_bytes", [](const QString &home) { writeShortDay(home, 4); }, EndAt::AfterStartUp,
      UserSteps::openCalendar },
    { "day_file_of_5_bytes", [](const QString &home) { writeShortDay(home, 5); }, EndAt::AfterStartUp,
      UserSteps::openCalendar },
    { "day_folder_is_a_file", [](const QString &home) { ASSERT_TRUE(writeFile(home + u"DAY"_qs, "not a folder\r\n")); },
      EndAt::AfterStartUp, writeDayText },
    { "storage_folder_unreadable", fillStorage, EndAt::AfterStartUp, UserSteps::openStoragePanel, u"FILE_X" },
    // A link to nothing cannot be listed or read, whoever runs the test.
    { "storage_folder_is_a_dangling_link",
      [](const QString &home) { ASSERT_TRUE(QFile::link(u"FILE_X.gone"_qs, home + storageName)); }, EndAt::AfterStartUp,
      UserSteps::openStoragePanel },
};

// What an entry of the program directory held: the bytes of a file, the target of a link, or a folder.
struct Entry {
    enum class Kind { File, Link, Folder } kind;
    QByteArray content;
    bool operator==(const Entry &) const = default;
};

std::map<QString, Entry> entriesOf(const QString &home)
{
    std::map<QString, Entry> entries;
    QDirIterator walk(home, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        const QString name = QDir(home).relativeFilePath(entry.filePath());
        if (entry.isSymLink())
            entries[name] = { Entry::Kind::Link, QFile::encodeName(entry.symLinkTarget()) };
        else if (entry.isDir())
            entries[name] = { Entry::Kind::Folder, {} };
        else
            entries[name] = { Entry::Kind::File, contentOf(entry.filePath()) };
    }
    return entries;
}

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

void checkSettingsKept(const QString &home, const QByteArray &before, const QByteArray &after)
{
    const QList<SettingKey> written = keysOf(after);
    for (const QByteArray &line : linesLost(before, after))
        EXPECT_TRUE(isRewrittenKey(line, written)) << "lost the line " << line.toHex().toStdString();
    ServiceSettings service(home);
    AtomicFileSaver saver;
    service.loadServiceSettings(SettingsFile(home + settingsName, saver, NewFileMode::Private));
}

bool isNoteText(const QString &name)
{
    return QRegularExpression(u"^PST[1-5]\\.INI$"_qs, QRegularExpression::CaseInsensitiveOption).match(name).hasMatch();
}

// Every entry is still there as it was. The settings file keeps its lines but those of keys written again, a note
// may be written again with its very text, and an empty file, which holds nothing, may go.
void checkNothingLost(const QString &home, const std::map<QString, Entry> &before)
{
    const std::map<QString, Entry> after = entriesOf(home);
    for (const auto &[name, entry] : before) {
        SCOPED_TRACE(name.toStdString());
        const auto kept = after.find(name);
        if (kept == after.end()) {
            EXPECT_TRUE(entry.kind == Entry::Kind::File && entry.content.isEmpty()) << "is gone";
            continue;
        }
        if (kept->second == entry || name == lockName)
            continue;
        EXPECT_EQ(kept->second.kind, entry.kind) << "is no longer what it was";
        if (kept->second.kind != Entry::Kind::File || entry.kind != Entry::Kind::File)
            continue;
        if (name == settingsName)
            checkSettingsKept(home, entry.content, kept->second.content);
        else if (isNoteText(name))
            EXPECT_EQ(TextFile::decode(kept->second.content), TextFile::decode(entry.content)) << "lost its text";
        else
            ADD_FAILURE() << "was changed";
    }
}

class BadInput : public ::testing::TestWithParam<DamagedDirectory> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_directory.isValid());
        ASSERT_TRUE(copyBuiltProgramDirectory(home())) << "TAVISU_PROGRAM_DIR must name a built program directory";
    }

    void TearDown() override
    {
        // The temporary directory can only be removed with its locked path readable again.
        if (GetParam().lockedPath)
            QFile::setPermissions(lockedPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString home() const { return m_directory.path() + u'/'; }
    QString lockedPath() const { return home() + QString::fromUtf16(GetParam().lockedPath); }

    QTemporaryDir m_directory;
};

TEST_P(BadInput, StartsAndEndsWithoutLosingWhatTheFilesHeld)
{
    const DamagedDirectory &row = GetParam();
    if (row.lockedPath && ::geteuid() == 0)
        GTEST_SKIP() << "permissions do not keep the superuser from reading, so nothing can be made unreadable";
    row.damage(home());
    ASSERT_FALSE(HasFatalFailure());
    const std::map<QString, Entry> before = entriesOf(home());
    if (row.lockedPath) {
        ASSERT_TRUE(QFile::setPermissions(lockedPath(), {}));
    }

    {
        ProgramRun run(home());
        ASSERT_TRUE(run.waitForWindow(UserSteps::mainTitle.toString(), 20s))
            << "no main window appeared; " << run.describe();
        if (row.endAt == EndAt::AfterStartUp)
            std::this_thread::sleep_for(startUp);
        if (row.visit) {
            EXPECT_TRUE(row.visit()) << run.describe();
        }
        ASSERT_TRUE(run.isRunning()) << "the program ended by itself";
        run.terminate();
        EXPECT_EQ(run.waitForExit(10s), 0) << "the program did not end cleanly on SIGTERM";
    }

    if (row.lockedPath) {
        ASSERT_TRUE(QFile::setPermissions(lockedPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    checkNothingLost(home(), before);
}

INSTANTIATE_TEST_SUITE_P(Directories, BadInput, ::testing::ValuesIn(damagedDirectories),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
