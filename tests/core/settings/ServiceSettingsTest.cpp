/*
 * Exercises ServiceSettings against an INI file in a temporary directory: the defaults left by a
 * missing, damaged or partly empty file, the names and order of the keys a save writes, and a save
 * followed by a load into a second object. Values pass through SettingsFile in both directions.
 * Where the key order matters, the saved file is read past SettingsFile, so that it is judged from
 * the bytes on disk.
 */
#include "core/settings/ServiceSettings.h"
#include "core/settings/SettingsFile.h"
#include "platform/ports/AtomicFileSaver.h"
#include "tests/support/TempProgramDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The order of the members matters: the directory comes first because the file and the settings
// take their paths from it, and the saver must exist before the file that is given it.
struct ServiceSettingsTest : ::testing::Test {
    TempProgramDir directory;
    AtomicFileSaver saver;
    SettingsFile file { directory.filePath(QStringLiteral("TAVISUP.INI")), saver, NewFileMode::Private };
    ServiceSettings settings { directory.path() };

    // Gives the keys in file order, duplicates included. Section headers hold no equals sign and
    // drop out. A failed open is reported with EXPECT because ASSERT cannot be used in a function
    // that returns a value; the list is then empty.
    QStringList writtenKeys() const
    {
        QFile ini(file.path());
        EXPECT_TRUE(ini.open(QIODevice::ReadOnly));
        QStringList keys;
        // Splitting at the line feed leaves a carriage return at the end of a line, which does no
        // harm as only the part before the equals sign is kept.
        for (const QByteArray &line : ini.readAll().split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                keys << QString::fromLatin1(line.left(equals));
        }
        return keys;
    }
};

TEST_F(ServiceSettingsTest, FreshFileGivesDefaults)
{
    settings.loadServiceSettings(file);
    EXPECT_TRUE(settings.hourlyChime());
    EXPECT_TRUE(settings.voiceOn());
    EXPECT_TRUE(settings.startTopLeft());
    EXPECT_FALSE(settings.resourceThreshold10());
    EXPECT_FALSE(settings.doze());
    EXPECT_TRUE(settings.notesOnTop());
    EXPECT_FALSE(settings.frameCorrection());
    EXPECT_EQ(settings.alarmSound(), directory.path() + QStringLiteral("T-N.WAV"));
    EXPECT_EQ(settings.coffeeSound(), directory.path() + QStringLiteral("OTUTOME.WAV"));
    EXPECT_EQ(settings.weeklySound(), directory.path() + QStringLiteral("JUSTTIME.WAV"));
    EXPECT_EQ(settings.annualSound(), directory.path() + QStringLiteral("JUSTTIME.WAV"));
    EXPECT_EQ(settings.characterName(), u"Tavisu");
    // Table values are kept as text, so an entry that is off holds "0" and not false.
    for (int row = 0; row < timedTableRows; ++row) {
        EXPECT_EQ(settings.coffee()[row].on, u"0");
        EXPECT_EQ(settings.coffee()[row].time, u"00:00");
        EXPECT_EQ(settings.weekly()[row].day, u"8");
        EXPECT_EQ(settings.annual()[row].date, u"0000-00-00");
        EXPECT_EQ(settings.annual()[row].time, u"00:00");
        EXPECT_TRUE(settings.annual()[row].message.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(file.path())) << "reading never creates the file";
}

TEST_F(ServiceSettingsTest, TableKeysJoinFieldAndEntry)
{
    // Field and entry are joined without a separator: field 1, entry 5 gives 15, and field 2,
    // entry 20 gives 220. The keys stay distinct because no table here has more than four fields,
    // so the first digit is the field.
    EXPECT_EQ(timedTableKey(u"TC1", 1, 5), u"TC1(15)");
    EXPECT_EQ(timedTableKey(u"TC3", 2, 20), u"TC3(220)");
}

TEST_F(ServiceSettingsTest, SaveWritesEveryKeyInOrder)
{
    settings.saveServiceSettings(file);
    QStringList expected { QStringLiteral("TS1"),  QStringLiteral("TS2"), QStringLiteral("TS3"), QStringLiteral("TS4"),
                           QStringLiteral("TS7"),  QStringLiteral("TS8"), QStringLiteral("TS9"), QStringLiteral("TS10"),
                           QStringLiteral("TS12"), QStringLiteral("TS14") };
    // Sections are kept together in the file, so the order shows within each section.
    const auto tableKeys = [](const QString &table, int fields) {
        QStringList keys;
        // Field by field: all entries of field 1 come before the first entry of field 2.
        for (int field = 1; field <= fields; ++field) {
            for (int entry = 1; entry <= timedTableRows; ++entry)
                keys << timedTableKey(table, field, entry);
        }
        return keys;
    };
    expected << tableKeys(QStringLiteral("TC1"), 2) << tableKeys(QStringLiteral("TC2"), 4)
             << tableKeys(QStringLiteral("TC3"), 4);
    expected << QStringLiteral("SET_1") << QStringLiteral("SET_2") << QStringLiteral("SET_3") << QStringLiteral("SET_4")
             << QStringLiteral("FILE_WAV1") << QStringLiteral("FILE_WAV2") << QStringLiteral("FILE_WAV3")
             << QStringLiteral("FILE_WAV4") << QStringLiteral("NAME");
    EXPECT_EQ(writtenKeys(), expected);
}

TEST_F(ServiceSettingsTest, RoundTripKeepsEveryValue)
{
    settings.setFlag(ServiceFlag::Doze, true);
    settings.setFlag(ServiceFlag::VoiceOn, false);
    settings.setCharacterName(QStringLiteral("たびす"));
    // No such file exists; a load hands the path back as text without falling back to the default
    // sound.
    const QString longPath = directory.path() + QString(200, u'a') + QStringLiteral("/ベル.WAV");
    settings.setAlarmSound(longPath);
    // WAVE DASH, MINUS SIGN, DOUBLE VERTICAL LINE and EM DASH, as Linux input methods type them.
    const QString dashes = QStringLiteral("\u301C\u2212\u2016\u2014");
    // Each character must come back exactly, since a look-alike in its place would name another
    // file.
    const QString soundWithDashes = directory.path() + dashes + QStringLiteral(".WAV");
    settings.setCoffeeSound(soundWithDashes);
    // The field order differs between the tables: a weekly entry has its message before its day,
    // an annual one its date before its time and its message last.
    settings.weekly()[19]
        = { QStringLiteral("1"), QStringLiteral("08:05"), QStringLiteral("会議の時間です"), QStringLiteral("3") };
    settings.annual()[0]
        = { QStringLiteral("1"), QStringLiteral("2026-12-24"), QStringLiteral("19:00"), QStringLiteral("ケーキ") };
    settings.saveServiceSettings(file);

    // A second object starts from its own defaults, so the values checked below can only have come
    // through the file.
    ServiceSettings loaded(directory.path());
    loaded.loadServiceSettings(file);
    EXPECT_TRUE(loaded.doze());
    EXPECT_FALSE(loaded.voiceOn());
    EXPECT_EQ(loaded.characterName(), u"たびす");
    EXPECT_EQ(loaded.alarmSound(), longPath) << "a path is read whole, not cut to 49 characters";
    EXPECT_EQ(loaded.coffeeSound(), soundWithDashes) << "a path names its file again";
    EXPECT_EQ(loaded.weekly()[19].message, u"会議の時間です");
    EXPECT_EQ(loaded.weekly()[19].day, u"3");
    EXPECT_EQ(loaded.annual()[0].date, u"2026-12-24");
}

TEST_F(ServiceSettingsTest, EmptyPathFallsBackAndPresentButEmptyFlagIsZero)
{
    // Both keys are present with nothing after the equals sign. The sound path treats that as
    // unset and takes its default, while the flag becomes 0 and so turns off a chime that is on by
    // default.
    file.writeSetting(u"FILE_WAV2", u"FILE_WAV2", QString());
    file.writeSetting(u"pach", u"TS1", QString());
    settings.loadServiceSettings(file);
    EXPECT_EQ(settings.coffeeSound(), directory.path() + QStringLiteral("OTUTOME.WAV"));
    EXPECT_FALSE(settings.hourlyChime()) << "an empty integer reads as 0, not as its default";
}

TEST_F(ServiceSettingsTest, DamagedFileLeavesDefaults)
{
    QFile ini(file.path());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    QByteArray garbage(64 * 1024, '\0');
    // As 7919 is odd, each run of 256 bytes holds every byte value once, starting 0, 239, 222, so
    // zeros, line breaks and equals signs all occur. The largest product, about 519 million, still
    // fits an int.
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919) % 256);
    ini.write(garbage);
    ini.close();
    settings.loadServiceSettings(SettingsFile(file.path(), saver, NewFileMode::Private));
    EXPECT_TRUE(settings.hourlyChime());
    EXPECT_EQ(settings.characterName(), u"Tavisu");
}

} // namespace
