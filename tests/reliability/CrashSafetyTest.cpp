// Kills the real program (SIGKILL) at random moments after asking it to end, over and over, and checks after each
// kill that every file its exit sequence saves holds, key by key, what it held before or what a complete exit
// writes, and still loads.
#include "ProgramRun.h"
#include "SettingsLines.h"
#include "app/ServiceSettings.h"
#include "app/SettingsFile.h"
#include "platform/profile/ProfileDocument.h"
#include "platform/text/Cp932.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>
#include <thread>

using namespace std::chrono_literals;

namespace {

QByteArray crlfLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Cp932::encodeLossy(line) + "\r\n";
    return bytes;
}

// Settings that make the exit write something new: the window was left outside the screen, and start-up moves it
// back. Many lines the program does not know make every save long enough for kills to land inside it.
QByteArray settingsBefore()
{
    QStringList lines = {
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
        u"[MEMO]"_qs,
    };
    for (int i = 0; i < 4000; ++i)
        lines << u"LINE%1=覚え書き %1 of a long memo kept in the settings file"_qs.arg(i);
    return crlfLines(lines);
}

constexpr int rounds = 60;
const QString missing = u"\u0001missing"_qs;
const QString title = u"Tavisu"_qs;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QString valueIn(const ProfileDocument &document, const SettingKey &key)
{
    return document.value(key.section, key.key, 1 << 20).value_or(missing);
}

enum class Found { Before, After, Mixed };

// The file is made of lines from before and from after; every line both have is still there; every key whose line
// changed holds its value from before or from after; and the service settings load from it.
Found checkSavedSettings(const QString &path, const QByteArray &before, const QByteArray &after)
{
    const QByteArray found = contentOf(path);
    if (found == before)
        return Found::Before;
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
    ServiceSettings settings(QFileInfo(path).path() + u'/');
    settings.loadServiceSettings(SettingsFile(path));
    return found == after ? Found::After : Found::Mixed;
}

// A file the exit sequence saves, what it holds when the program starts, and how to check it after a kill.
struct SavedFile {
    QString name;
    QByteArray before;
    Found (*check)(const QString &path, const QByteArray &before, const QByteArray &after);
};

struct CrashCase {
    const char *name;
    QList<SavedFile> files;
};

const CrashCase crashCases[] = {
    { "settings", { { u"TAVISUP.INI"_qs, settingsBefore(), checkSavedSettings } } },
};

// Temporary files an interrupted save left beside the saved files; they are removed.
int removeLeftovers(const QString &home, const QList<SavedFile> &files)
{
    int count = 0;
    for (const SavedFile &file : files) {
        const QStringList leftovers
            = QDir(home).entryList({ file.name + u".*"_qs }, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : leftovers)
            count += QFile::remove(home + name) ? 1 : 0;
    }
    return count;
}

class CrashSafety : public ::testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_directory.isValid());
        ASSERT_TRUE(copyBuiltProgramDirectory(home())) << "TAVISU_PROGRAM_DIR must name a built program directory";
    }

    QString home() const { return m_directory.path() + u'/'; }

    void restoreFiles() const
    {
        for (const SavedFile &file : GetParam().files)
            writeFile(home() + file.name, file.before);
    }

    // One complete exit: what it writes, and how long after SIGTERM the last of it reached the disk.
    std::chrono::milliseconds completeExit(std::map<QString, QByteArray> &after) const
    {
        restoreFiles();
        ProgramRun run(home());
        EXPECT_TRUE(run.waitForWindow(title, 20s));
        QElapsedTimer sinceTerminate;
        sinceTerminate.start();
        run.terminate();
        qint64 lastChange = 0;
        for (const SavedFile &file : GetParam().files)
            after[file.name] = file.before;
        // The program may stay after its exit sequence; three quiet seconds mean it has written everything.
        while (sinceTerminate.elapsed() - lastChange < 3000 && run.isRunning()) {
            for (const SavedFile &file : GetParam().files) {
                const QByteArray now = contentOf(home() + file.name);
                if (now != after[file.name]) {
                    after[file.name] = now;
                    lastChange = sinceTerminate.elapsed();
                }
            }
            run.waitForExit(2ms);
        }
        for (const SavedFile &file : GetParam().files)
            after[file.name] = contentOf(home() + file.name);
        return std::chrono::milliseconds(lastChange);
    }

    QTemporaryDir m_directory;
};

TEST_P(CrashSafety, KilledWhileSavingKeepsOldOrNewContent)
{
    std::map<QString, QByteArray> after;
    const std::chrono::milliseconds exitLength = completeExit(after);
    bool changed = false;
    for (const SavedFile &file : GetParam().files)
        changed = changed || after[file.name] != file.before;
    ASSERT_TRUE(changed) << "a complete exit changed nothing, so no kill can show a half-written file";
    removeLeftovers(home(), GetParam().files);

    // Kills spread over the whole exit sequence, a little past its end.
    std::mt19937 random(20240);
    std::uniform_int_distribution<qint64> killDelay(0, exitLength.count() * 3 / 2 + 5);
    std::map<Found, int> outcomes;
    int leftovers = 0;
    int round = 0;
    for (; round < rounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        restoreFiles();
        {
            ProgramRun run(home());
            ASSERT_TRUE(run.waitForWindow(title, 20s));
            run.terminate();
            std::this_thread::sleep_for(std::chrono::milliseconds(killDelay(random)));
            run.kill();
        }
        for (const SavedFile &file : GetParam().files) {
            SCOPED_TRACE(file.name.toStdString());
            ++outcomes[file.check(home() + file.name, file.before, after[file.name])];
        }
        leftovers += removeLeftovers(home(), GetParam().files);
    }
    std::cout << round << " kills within " << exitLength.count() * 3 / 2 + 5
              << " ms of SIGTERM: " << outcomes[Found::Before] << " files as before, " << outcomes[Found::Mixed]
              << " partly saved, " << outcomes[Found::After] << " completely saved; " << leftovers
              << " temporary files left behind\n";
}

INSTANTIATE_TEST_SUITE_P(Files, CrashSafety, ::testing::ValuesIn(crashCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
