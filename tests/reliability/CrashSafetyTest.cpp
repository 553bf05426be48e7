// Kills the real program (SIGKILL) at random moments while it saves, over and over: after asking it to end, while
// its exit sequence saves the settings, and after the clicks that save a note, a day's text and the day marks.
// After each kill every file the program saves must hold what it held before or what a complete save writes, and
// must still load.
#include "Desktop.h"
#include "ProgramFiles.h"
#include "ProgramRun.h"
#include "SettingsLines.h"
#include "UserSteps.h"
#include "core/settings/ServiceSettings.h"
#include "core/settings/SettingsFile.h"
#include "platform/ports/AtomicFileSaver.h"
#include "platform/profile/ProfileDocument.h"
#include "platform/text/TextFile.h"
#include "schedule/DayFile.h"
#include "schedule/MonthMarks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <tuple>

#include <sys/stat.h>

using namespace std::chrono_literals;
using namespace ProgramFiles;

namespace {

const QString missing = u"\u0001missing"_qs;

// Her first frame is waited for at most 200 ms after her window is shown; what waits for it is made right after.
constexpr auto afterFirstFrame = 500ms;

// Many lines the program does not know make every save of a profile file long enough for kills to land inside it.
QStringList memoLines(int count = 4000)
{
    QStringList lines { u"[MEMO]"_qs };
    for (int i = 0; i < count; ++i)
        lines << u"LINE%1=覚え書き %1 of a long memo kept in the file"_qs.arg(i);
    return lines;
}

// Settings that make the exit write something new: the window was left outside the screen, and start-up moves it
// back.
QByteArray settingsBefore()
{
    const QStringList lines = {
        u"[Sample_FormPos]"_qs,
        u"FormLeft=30000"_qs,
        u"FormTop=24000"_qs,
        u"[pach]"_qs,
        u"TS8=0"_qs,
        u"TC2(11)=1"_qs,
        u"TC2(21)=09:30"_qs,
        u"TC2(31)=朝の会議 ～ 資料を持っていく"_qs,
        u"[NAME_NAME]"_qs,
        u"NAME=Tavisu"_qs,
    };
    return crlfLines(lines + memoLines());
}

QByteArray settingsWithPlacedWindows(const QStringList &lines = {})
{
    return crlfLines(placedWindows() + lines + memoLines());
}

// A long text, so that encoding and writing it take a while.
QString longText(QStringView what, int lineCount = 20000)
{
    QStringList lines;
    for (int i = 0; i < lineCount; ++i)
        lines << what.toString() + u" %1: 買い物、電話、それから会議の資料を忘れないこと"_qs.arg(i);
    return lines.join(u'\n');
}

enum class Found { Before, After, Mixed };

QString valueIn(const ProfileDocument &document, const SettingKey &key)
{
    return document.value(key.section, key.key, 1 << 20).value_or(missing);
}

// The profile file is made of lines from before and from after; every line both have is still there; and every key
// whose line changed holds its value from before or from after. Gives the keys that changed.
QList<SettingKey> checkProfileLines(const QByteArray &found, const QByteArray &before, const QByteArray &after)
{
    EXPECT_TRUE(linesLost(found, before + '\n' + after).isEmpty()) << "lines neither before nor after";
    const QList<QByteArray> dropped = linesLost(before, after);
    const QList<QByteArray> added = linesLost(after, before);
    EXPECT_TRUE(linesLost(before, found + '\n' + dropped.join('\n')).isEmpty()) << "lost lines";

    QList<SettingKey> changed = keysOn(before, dropped);
    for (const SettingKey &key : keysOn(after, added)) {
        if (!changed.contains(key))
            changed.append(key);
    }
    const ProfileDocument beforeDocument = ProfileDocument::fromBytes(before);
    const ProfileDocument afterDocument = ProfileDocument::fromBytes(after);
    const ProfileDocument foundDocument = ProfileDocument::fromBytes(found);
    for (const SettingKey &key : changed) {
        const QString value = valueIn(foundDocument, key);
        EXPECT_TRUE(value == valueIn(beforeDocument, key) || value == valueIn(afterDocument, key))
            << "[" << key.section.toStdString() << "] " << key.key.toStdString() << " holds \"" << value.toStdString()
            << "\"";
    }
    return changed;
}

Found foundOf(const QByteArray &found, const QByteArray &before, const QByteArray &after)
{
    if (found == before)
        return Found::Before;
    return found == after ? Found::After : Found::Mixed;
}

Found checkSavedSettings(const QString &path, const QByteArray &before, const QByteArray &after)
{
    const QByteArray found = contentOf(path);
    if (found != before)
        checkProfileLines(found, before, after);
    ServiceSettings settings(QFileInfo(path).path() + u'/');
    AtomicFileSaver saver;
    settings.loadServiceSettings(SettingsFile(path, saver, NewFileMode::Private));
    return foundOf(found, before, after);
}

// The marks are saved with one key, so the file is all old or all new, and the month reads back as either.
std::function<Found(const QString &, const QByteArray &, const QByteArray &)> marksCheck(QDate today)
{
    return [today](const QString &path, const QByteArray &before, const QByteArray &after) {
        const QByteArray found = contentOf(path);
        checkProfileLines(found, before, after);
        const auto monthIn = [&](const QByteArray &bytes) {
            return ProfileDocument::fromBytes(bytes)
                .value(u"DAY_MARK%1"_qs.arg(today.year()), u"MARK%1"_qs.arg(today.month()), MonthMarks::valueLength)
                .value_or(missing);
        };
        AtomicFileSaver saver;
        const QString marks
            = MarkStore(QFileInfo(path).path() + u'/', saver).loadMarks(today.year(), today.month()).value();
        EXPECT_TRUE(marks == monthIn(before) || marks == monthIn(after))
            << "the month's marks read \"" << marks.toStdString() << "\"";
        const Found outcome = foundOf(found, before, after);
        EXPECT_NE(outcome, Found::Mixed) << "a marks file neither old nor new";
        return outcome;
    };
}

// A text file written in one piece: it reads back as the old text or the new one, nothing in between.
template<auto decode> Found checkWholeText(const QString &path, const QByteArray &before, const QByteArray &after)
{
    EXPECT_TRUE(QFileInfo(path).isFile()) << "the file is gone";
    const auto found = decode(contentOf(path));
    if (found == decode(before))
        return Found::Before;
    EXPECT_TRUE(found == decode(after)) << "the text is neither old nor new";
    return Found::After;
}

// A file the program saves, what it holds when the program starts, and how to check it after a kill.
struct SavedFile {
    QString name;
    QByteArray before;
    std::function<Found(const QString &path, const QByteArray &before, const QByteArray &after)> check;
};

// How a row makes the program save: the steps before, then the input the kills are timed from, which may still be
// on its way when the kill comes.
struct Saving {
    ::testing::AssertionResult (*prepare)(ProgramRun &run);
    std::unique_ptr<Desktop::ClickInFlight> (*start)(ProgramRun &run);
};

std::unique_ptr<Desktop::ClickInFlight> clickHere(ProgramRun &)
{
    return std::make_unique<Desktop::ClickInFlight>();
}

// The end comes once she has read what waits for her first frame (the launcher slots, which the exit saves): an end
// during the first frame saves less, and the rounds would not compare with the complete save.
const Saving exitSequence {
    [](ProgramRun &run) {
        if (!run.waitForWindow(UserSteps::mainTitle.toString(), 20s))
            return ::testing::AssertionFailure() << "no main window";
        std::this_thread::sleep_for(afterFirstFrame);
        return ::testing::AssertionSuccess();
    },
    [](ProgramRun &run) {
        run.terminate();
        return std::unique_ptr<Desktop::ClickInFlight>();
    },
};

// The note opens after the greeting; its editor takes a letter at the start of the text, then "更新" saves.
const Saving noteUpdate {
    [](ProgramRun &) {
        ::testing::AssertionResult done = UserSteps::openNoteEditor();
        if (done)
            done = UserSteps::typeAtStart(UserSteps::editorText, u"x"_qs);
        return done ? UserSteps::pointAt(UserSteps::editorUpdateButton) : done;
    },
    clickHere,
};

// The calendar opens on today, which takes a letter at the start of its text, then "作成" saves.
const Saving daySave {
    [](ProgramRun &) {
        ::testing::AssertionResult done = UserSteps::openCalendar();
        if (done)
            done = UserSteps::typeAtStart(UserSteps::calendarDayText, u"x"_qs);
        return done ? UserSteps::pointAt(UserSteps::calendarSaveButton) : done;
    },
    clickHere,
};

// The calendar opens on today; a colour of the palette marks it.
const Saving markChoice {
    [](ProgramRun &) {
        const ::testing::AssertionResult done = UserSteps::openCalendar();
        return done ? UserSteps::pointAt(UserSteps::calendarSecondColour) : done;
    },
    clickHere,
};

QList<SavedFile> settingsFiles(QDate)
{
    return { { settingsName, settingsBefore(), checkSavedSettings } };
}

QList<SavedFile> noteFiles(QDate)
{
    const QStringList note = {
        u"[FORMS1]"_qs,
        u"FOX_1=1"_qs,
        u"[MOVEFORM_1]"_qs,
        u"TIME_1=X"_qs,
    };
    return {
        // A note reads at most 60,000 bytes of its file: its text is as long as a note can be.
        { firstNoteName, TextFile::encode(longText(u"メモ", 1000)), checkWholeText<TextFile::decode> },
        { settingsName, settingsWithPlacedWindows(note), checkSavedSettings },
    };
}

QList<SavedFile> dayFiles(QDate today)
{
    return {
        { dayFileName(today), DayFile::encode({ { 3, 4, 0 }, longText(u"予定") }), checkWholeText<DayFile::decode> },
        { settingsName, settingsWithPlacedWindows(), checkSavedSettings },
    };
}

// Marks of many years, today's month among them without marks.
QList<SavedFile> marksFiles(QDate today)
{
    QStringList lines;
    for (int year = 1900; year <= 2100; ++year) {
        lines << u"[DAY_MARK%1]"_qs.arg(year);
        for (int month = 1; month <= 12; ++month) {
            MonthMarks marks;
            marks.setMark(1 + (year + month) % 28, 1 + year % 3, 1 + month % 3);
            if (year == today.year() && month == today.month())
                marks = MonthMarks();
            lines << u"MARK%1=%2"_qs.arg(month).arg(marks.value());
        }
    }
    return {
        { marksName, crlfLines(lines + memoLines(12000)), marksCheck(today) },
        { settingsName, settingsWithPlacedWindows(), checkSavedSettings },
    };
}

struct CrashCase {
    const char *name;
    QList<SavedFile> (*files)(QDate today);
    Saving saving;
    // Every round starts the program anew; a round that waits for her greeting takes seconds.
    int rounds;
};

void PrintTo(const CrashCase &row, std::ostream *out)
{
    *out << row.name;
}

const CrashCase crashCases[] = {
    { "settings", settingsFiles, exitSequence, 60 },
    { "note_text", noteFiles, noteUpdate, 15 },
    { "day_text", dayFiles, daySave, 30 },
    { "day_marks", marksFiles, markChoice, 30 },
};

// Temporary files an interrupted save left beside the saved files; they are removed.
int removeLeftovers(const QString &home, const QList<SavedFile> &files)
{
    int count = 0;
    for (const SavedFile &file : files) {
        const QFileInfo saved(home + file.name);
        QDir folder = saved.dir();
        const QStringList leftovers
            = folder.entryList({ saved.fileName() + u".*"_qs }, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : leftovers)
            count += folder.remove(name) ? 1 : 0;
    }
    return count;
}

// Whether the program is writing one of the files: a save writes a new file in the file's folder, without a name
// ("#inode (deleted)") or under a temporary one, before it puts it in the file's place.
bool writingAny(const ProgramRun &run, const QString &home, const QList<SavedFile> &files)
{
    const QStringList open = run.openFiles();
    return std::any_of(files.begin(), files.end(), [&](const SavedFile &file) {
        const QFileInfo saved(home + file.name);
        const QString folder = QFileInfo(saved.absolutePath()).canonicalFilePath() + u'/';
        return std::any_of(open.begin(), open.end(), [&](const QString &path) {
            return path.startsWith(folder + u'#') || path.startsWith(folder + saved.fileName() + u'.');
        });
    });
}

// When after the input that starts a save the program began writing its files, and when the last one was done.
struct SaveTimes {
    std::chrono::milliseconds firstWrite;
    std::chrono::milliseconds lastChange;
};

// The moments of a save vary a little from run to run.
constexpr auto killMargin = 10ms;

// A file changes its stamp when it is written in place and when another file is renamed over it.
using FileStamp = std::tuple<ino_t, off_t, qint64>;

FileStamp stampOf(const QString &path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return { status.st_ino, status.st_size, qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec };
}

class CrashSafety : public ::testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_directory.isValid());
        ASSERT_TRUE(copyBuiltProgramDirectory(home())) << "TAVISU_PROGRAM_DIR must name a built program directory";
    }

    QString home() const { return m_directory.path() + u'/'; }

    void restoreFiles(const QList<SavedFile> &files) const
    {
        for (const SavedFile &file : files)
            ASSERT_TRUE(writeFile(home() + file.name, file.before)) << file.name.toStdString();
    }

    // One complete save: what it writes, and when after its start the first and the last of it reached the disk.
    SaveTimes completeSave(const QList<SavedFile> &files, std::map<QString, QByteArray> &after) const
    {
        restoreFiles(files);
        ProgramRun run(home());
        EXPECT_TRUE(GetParam().saving.prepare(run)) << run.describe();
        std::map<QString, FileStamp> stamps;
        for (const SavedFile &file : files)
            stamps[file.name] = stampOf(home() + file.name);
        QElapsedTimer sinceStart;
        sinceStart.start();
        const std::unique_ptr<Desktop::ClickInFlight> click = GetParam().saving.start(run);
        std::optional<qint64> firstWrite;
        qint64 lastChange = 0;
        // The program may stay after saving; three quiet seconds mean it has written everything.
        while (sinceStart.elapsed() - lastChange < 3000 && run.isRunning()) {
            for (const SavedFile &file : files) {
                const FileStamp now = stampOf(home() + file.name);
                if (!firstWrite && (now != stamps[file.name] || writingAny(run, home(), files)))
                    firstWrite = sinceStart.elapsed();
                if (now != stamps[file.name]) {
                    stamps[file.name] = now;
                    lastChange = sinceStart.elapsed();
                }
            }
            run.waitForExit(1ms);
        }
        for (const SavedFile &file : files)
            after[file.name] = contentOf(home() + file.name);
        EXPECT_TRUE(!click || click->given()) << "xdotool could not click";
        return { std::chrono::milliseconds(firstWrite.value_or(0)), std::chrono::milliseconds(lastChange) };
    }

    QTemporaryDir m_directory;
};

TEST_P(CrashSafety, KilledWhileSavingKeepsOldOrNewContent)
{
    const CrashCase &row = GetParam();
    // A day's file and marks belong to the date: rounds after midnight would save another day's.
    const QDate today = QDate::currentDate();
    const QList<SavedFile> files = row.files(today);
    std::map<QString, QByteArray> after;
    const SaveTimes times = completeSave(files, after);
    ASSERT_FALSE(HasFailure());
    bool changed = false;
    for (const SavedFile &file : files)
        changed = changed || after[file.name] != file.before;
    ASSERT_TRUE(changed) << "a complete save changed nothing, so no kill can show a half-written file";
    ASSERT_TRUE(Desktop::waitUntilGone(UserSteps::mainTitle, 10s));
    removeLeftovers(home(), files);

    // Kills spread over the save, from before the first file is written to after the last is in place.
    std::mt19937 random(20240);
    const qint64 killFrom = std::max<qint64>(0, (times.firstWrite - killMargin).count());
    const qint64 killUntil = (times.lastChange + killMargin).count();
    std::uniform_int_distribution<qint64> killDelay(killFrom, killUntil);
    std::map<Found, int> outcomes;
    int leftovers = 0;
    int killsWhileWriting = 0;
    int round = 0;
    for (; round < row.rounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        restoreFiles(files);
        {
            ProgramRun run(home());
            ASSERT_TRUE(row.saving.prepare(run)) << run.describe();
            const std::unique_ptr<Desktop::ClickInFlight> click = row.saving.start(run);
            std::this_thread::sleep_for(std::chrono::milliseconds(killDelay(random)));
            killsWhileWriting += writingAny(run, home(), files) ? 1 : 0;
            run.kill();
            EXPECT_TRUE(!click || click->given()) << "xdotool could not click";
        }
        // The next round must not find this one's windows.
        ASSERT_TRUE(Desktop::waitUntilGone(UserSteps::mainTitle, 10s));
        if (QDate::currentDate() != today) {
            std::cout << "midnight passed: the rounds stop, the program now saves another day\n";
            break;
        }
        for (const SavedFile &file : files) {
            SCOPED_TRACE(file.name.toStdString());
            ++outcomes[file.check(home() + file.name, file.before, after[file.name])];
        }
        leftovers += removeLeftovers(home(), files);
    }
    std::cout << round << " kills " << killFrom << " to " << killUntil
              << " ms after the start of the save: " << outcomes[Found::Before] << " files as before, "
              << outcomes[Found::Mixed] << " partly saved, " << outcomes[Found::After] << " completely saved; "
              << killsWhileWriting << " kills came while a file was being written, " << leftovers
              << " temporary files left behind\n";
}

INSTANTIATE_TEST_SUITE_P(Files, CrashSafety, ::testing::ValuesIn(crashCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
