/*
 * Checks how settings are kept in memory, saved to an INI file and merged with what other programs
 * write there. Her changes go through SettingsFile and a saver that records each attempt and can
 * be told to fail; the other program is played by writing to the same path directly. Results are
 * compared as raw bytes in the merge tests, so the order of keys, the line ends and the encoding
 * count as well. A merge needs an earlier state to compare with, so those tests let SettingsFile
 * load the file before they change it from outside.
 */
#include "core/settings/SettingsFile.h"
#include "core/settings/ServiceSettings.h"
#include "tests/platform/QtPrinters.h"
#include "tests/support/FakeFileSaver.h"
#include "tests/support/TempProgramDir.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// The order of the members matters: `file` is built from `directory` and `saver`, so it comes
// after them, and being destroyed in reverse order it also goes before them.
struct SettingsFileTest : ::testing::Test {
    TempProgramDir directory;
    FakeFileSaver saver;
    SettingsFile file { directory.filePath(QStringLiteral("TAVISUP.INI")), saver, NewFileMode::Private };

    QByteArray bytes() const
    {
        QFile ini(file.path());
        // Reads the disk and not the memory of `file`. A missing file gives a text of its own, so
        // that it is not mistaken for an empty one.
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray("(missing)");
    }
    // Goes past `file` and `saver`, so neither is told of the change. Opening for writing empties
    // the existing file and keeps it in place, unlike a rename. A failed ASSERT_TRUE leaves only
    // this helper; the calling test records the failure and runs on.
    void setBytes(const QByteArray &content) const
    {
        QFile ini(file.path());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(content);
    }
};

TEST_F(SettingsFileTest, IsReadOnceAndAnsweredFromMemory)
{
    setBytes("[NAME_NAME]\r\nNAME=first\r\n");
    EXPECT_EQ(file.readSettingString(u"NAME_NAME", u"NAME", QString()), u"first");
    setBytes("[NAME_NAME]\r\nNAME=changed on the disk\r\n");
    EXPECT_EQ(file.readSettingString(u"NAME_NAME", u"NAME", QString()), u"first");
    // NAME is checked before this write, because its save would take in the text changed on the
    // disk.
    file.writeSetting(u"CALC", u"ML", 3);
    EXPECT_EQ(file.readSettingInt(u"CALC", u"ML", 0), 3);
}

TEST_F(SettingsFileTest, AWriteSavesAtOnceABatchOnceAtItsEnd)
{
    file.writeSetting(u"CALC", u"ML", 1);
    EXPECT_EQ(saver.attempts().size(), 1);

    saver.clearAttempts();
    ServiceSettings service(directory.path());
    {
        // Only the end of the outermost batch saves. The batch inside saveServiceSettings() is
        // over when that call returns, yet there must be no attempt until the closing brace
        // destroys `outer`.
        SettingsBatch outer(file);
        service.saveServiceSettings(file); // 179 keys in a batch of its own, inside this one
        file.writeSetting(u"CALC", u"WS", 2);
        EXPECT_TRUE(saver.attempts().isEmpty());
    }
    EXPECT_EQ(saver.attempts().size(), 1);
    // A setting with an empty value is still written, as its key and the equals sign.
    EXPECT_TRUE(bytes().contains("TC3(420)=\r\n"));
    EXPECT_TRUE(bytes().contains("WS=2\r\n"));
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFileAndSavesTheChangesNextTime)
{
    file.writeSetting(u"NAME_NAME", u"NAME", QStringLiteral("old"));
    const QByteArray before = bytes();
    std::vector<int> reported;
    file.setSaveFailureHandler([&](const SaveResult &result) { reported.push_back(result.error); });

    // The failure is used up by one save: the write of ML further down succeeds without it being
    // taken back.
    saver.failSave(QStringLiteral("TAVISUP.INI"), ENOSPC);
    file.writeSetting(u"NAME_NAME", u"NAME", QStringLiteral("new"));
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(reported, std::vector<int> { ENOSPC });
    EXPECT_TRUE(file.hasUnsavedChanges());
    // Memory is ahead of the disk now: reads give the new name while the file still holds the old
    // one.
    EXPECT_EQ(file.readSettingString(u"NAME_NAME", u"NAME", QString()), u"new");

    // This write touches only ML, but its save must also carry NAME, still pending from the failed
    // one.
    file.writeSetting(u"CALC", u"ML", 1);
    EXPECT_FALSE(file.hasUnsavedChanges());
    EXPECT_TRUE(bytes().contains("NAME=new\r\n"));
    EXPECT_TRUE(bytes().contains("ML=1\r\n"));
}

// Another program changes the file while she runs: what it wrote stays, her own changes go on top, key by key.
// Each row is run with the other program replacing the file by a rename and rewriting it in place (keeping an
// older modification time, as a sync tool does).
TEST_F(SettingsFileTest, ASaveAppliesHerChangesOntoWhatAnotherProgramWrote)
{
    struct Write {
        const char16_t *section;
        const char16_t *key;
        QString value;
    };
    const struct {
        const char *name;
        // What the file holds when it is loaded, the state her changes are told apart from.
        QByteArray before;
        // Applied in this order; for a key written twice the last value counts.
        std::vector<Write> hers;
        // A null array, which is not the same as an empty one, means that the other program
        // deletes the file.
        QByteArray theirs;
        // A key still in the file keeps its line, a new key goes to the end of its section, and a
        // new section goes to the end of the file. Only keys she wrote are put back: in the row
        // with the deleted file TS4=1 returns, but TS1=1, which was only loaded, does not. Their
        // encoding stays as long as it can hold her text; 한국 has no form in CP932, so that whole
        // file is converted and gets a UTF-8 byte order mark.
        QByteArray after;
    } cases[] = {
        { "they add a section, she changes a key",
          "[pach]\r\nTS4=0\r\n",
          { { u"pach", u"TS1", u"0"_qs } },
          "[pach]\r\nTS4=0\r\n[Other]\r\nx=1\r\n",
          "[pach]\r\nTS4=0\r\nTS1=0\r\n[Other]\r\nx=1\r\n" },
        { "they change a key she did not",
          "[pach]\r\nTS4=0\r\n[NAME_NAME]\r\nNAME=a\r\n",
          { { u"NAME_NAME", u"NAME", u"b"_qs } },
          "[pach]\r\nTS4=1\r\n[NAME_NAME]\r\nNAME=a\r\n",
          "[pach]\r\nTS4=1\r\n[NAME_NAME]\r\nNAME=b\r\n" },
        { "both change one key: hers wins",
          "[pach]\r\nTS4=0\r\n",
          { { u"pach", u"TS4", u"2"_qs } },
          "[pach]\r\nTS4=1\r\n",
          "[pach]\r\nTS4=2\r\n" },
        { "they delete a key she did not change",
          "[pach]\r\nTS1=1\r\nTS4=0\r\n",
          { { u"pach", u"TS4", u"1"_qs } },
          "[pach]\r\nTS4=0\r\n",
          "[pach]\r\nTS4=1\r\n" },
        { "they delete a key she changed",
          "[pach]\r\nTS1=1\r\nTS4=0\r\n",
          { { u"pach", u"TS1", u"0"_qs } },
          "[pach]\r\nTS4=0\r\n",
          "[pach]\r\nTS4=0\r\nTS1=0\r\n" },
        { "they delete the section she wrote into",
          "[pach]\r\nTS1=1\r\n[CALC]\r\nML=1\r\n",
          { { u"pach", u"TS1", u"0"_qs } },
          "[CALC]\r\nML=1\r\n",
          "[CALC]\r\nML=1\r\n[pach]\r\nTS1=0\r\n" },
        { "both add a key to one section",
          "[pach]\r\nTS1=1\r\n",
          { { u"pach", u"TS4", u"0"_qs } },
          "[pach]\r\nTS1=1\r\nTS9=0\r\n",
          "[pach]\r\nTS1=1\r\nTS9=0\r\nTS4=0\r\n" },
        { "both add sections",
          "[pach]\r\nTS1=1\r\n",
          { { u"CALC", u"ML", u"3"_qs }, { u"Launch_1", u"FILE_1", u"/usr/bin/xterm"_qs } },
          "[pach]\r\nTS1=1\r\n[Other]\r\nx=1\r\n",
          "[pach]\r\nTS1=1\r\n[Other]\r\nx=1\r\n[CALC]\r\nML=3\r\n[Launch_1]\r\nFILE_1=/usr/bin/xterm\r\n" },
        { "her later write of a key wins over her earlier one",
          "[pach]\r\nTS1=1\r\n",
          { { u"pach", u"TS1", u"0"_qs }, { u"CALC", u"ML", u"3"_qs }, { u"pach", u"TS1", u"5"_qs } },
          "[pach]\r\nTS1=1\r\nTS2=0\r\n",
          "[pach]\r\nTS1=5\r\nTS2=0\r\n[CALC]\r\nML=3\r\n" },
        { "they delete the file",
          "[pach]\r\nTS1=1\r\nTS4=0\r\n",
          { { u"pach", u"TS4", u"1"_qs } },
          QByteArray(),
          "[pach]\r\nTS4=1\r\n" },
        { "CP932: their Japanese kept, hers in CP932",
          "[NAME_NAME]\r\nNAME=a\r\n",
          { { u"NAME_NAME", u"NAME", u"タビス"_qs } },
          "[NAME_NAME]\r\nNAME=a\r\n[\x83\x81\x83\x82]\r\n\x8E\x9E=\x95\xF1\r\n",
          "[NAME_NAME]\r\nNAME=\x83\x5E\x83\x72\x83\x58\r\n[\x83\x81\x83\x82]\r\n\x8E\x9E=\x95\xF1\r\n" },
        { "UTF-8: their text kept, hers in UTF-8",
          "[NAME_NAME]\r\nNAME=a\r\n",
          { { u"NAME_NAME", u"NAME", u"タビス"_qs } },
          "\xEF\xBB\xBF[NAME_NAME]\r\nNAME=a\r\n[Other]\r\nnote=한국\r\n",
          "\xEF\xBB\xBF[NAME_NAME]\r\nNAME=タビス\r\n[Other]\r\nnote=한국\r\n" },
        { "her text CP932 cannot hold turns their CP932 file into UTF-8",
          "[pach]\r\nTS1=1\r\n",
          { { u"NAME_NAME", u"NAME", u"한국"_qs } },
          "[pach]\r\nTS1=1\r\n[\x83\x81\x83\x82]\r\nk=\x95\xF1\r\n",
          "\xEF\xBB\xBF[pach]\r\nTS1=1\r\n[メモ]\r\nk=報\r\n[NAME_NAME]\r\nNAME=한국\r\n" },
    };
    // A rename puts a different file at the path, while a rewrite keeps the same file and only
    // changes its content, so the two leave different traces to notice.
    enum class Change { ByRename, InPlace };
    for (const Change change : { Change::ByRename, Change::InPlace }) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (change == Change::ByRename ? " (renamed)" : " (in place)"));
            QFile::remove(file.path());
            setBytes(c.before);
            // A new object for each row, so that nothing remembered from the row before takes part
            // in the merge.
            SettingsFile settings(file.path(), saver, NewFileMode::Private);
            // The value is not needed; the read makes `settings` load `before` ahead of the other
            // program's change.
            settings.readSettingInt(u"pach", u"TS1", 0);
            {
                // The batch holds the save back until the closing brace. Without it each write
                // would be saved at once, before the other program has changed anything, and there
                // would be nothing to merge.
                SettingsBatch batch(settings);
                for (const Write &write : c.hers)
                    batch.writeSetting(write.section, write.key, write.value);
                if (c.theirs.isNull()) {
                    QFile::remove(file.path());
                } else if (change == Change::ByRename) {
                    // In the same directory, so that the rename stays within one file system and
                    // replaces the settings file in one step.
                    const QString other = directory.filePath(QStringLiteral("other.tmp"));
                    QFile written(other);
                    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
                    written.write(c.theirs);
                    // Closing writes out what QFile still buffers, so the file is complete before
                    // it takes the other's place.
                    written.close();
                    ASSERT_EQ(
                        ::rename(QFile::encodeName(other).constData(), QFile::encodeName(file.path()).constData()), 0);
                } else {
                    setBytes(c.theirs);
                    // Access time and modification time, in this order. They are set after the
                    // content, since writing would bring the modification time up to now. A check
                    // that only looks for a newer time would miss this change.
                    const struct timespec older[2] = { { 1577836800, 0 }, { 1577836800, 0 } };
                    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file.path()).constData(), older, 0), 0);
                }
            }
            EXPECT_EQ(bytes(), c.after);
            EXPECT_FALSE(settings.hasUnsavedChanges());
            // Her reads now see the merged file.
            const SettingsFile fresh(file.path(), saver, NewFileMode::Private);
            // `fresh` knows only the disk, so equal answers show that the merge also reached the
            // memory of `settings`. In the row where they change TS4 from 0 to 1, both must give
            // 1; a key that is absent gives "-" from both.
            EXPECT_EQ(settings.readSettingString(u"pach", u"TS4", u"-"_qs),
                      fresh.readSettingString(u"pach", u"TS4", u"-"_qs));
            EXPECT_EQ(settings.readSettingString(u"Other", u"x", u"-"_qs),
                      fresh.readSettingString(u"Other", u"x", u"-"_qs));
        }
    }
}

// Her own saves do not count as a change by someone else; a change made after one is merged at the next save,
// and her reads see it from then on.
TEST_F(SettingsFileTest, HerOwnSavesAreNotTakenForAnotherProgramsChanges)
{
    setBytes("[pach]\r\nTS1=1\r\n");
    // The file was filled after `file` was built, yet TS1=1 must still be there after this first
    // write.
    file.writeSetting(u"pach", u"TS4", 0);
    file.writeSetting(u"pach", u"TS9", 0);
    EXPECT_EQ(bytes(), QByteArray("[pach]\r\nTS1=1\r\nTS4=0\r\nTS9=0\r\n"));
    // Changed after her last save: her next save merges, the save after that does not need to.
    setBytes("[pach]\r\nTS1=0\r\nTS4=0\r\nTS9=0\r\n[Other]\r\nx=1\r\n");
    file.writeSetting(u"pach", u"TS9", 1);
    file.writeSetting(u"CALC", u"ML", 1);
    EXPECT_EQ(bytes(), QByteArray("[pach]\r\nTS1=0\r\nTS4=0\r\nTS9=1\r\n[Other]\r\nx=1\r\n[CALC]\r\nML=1\r\n"));
    // The default 5 is neither the old value 1 nor the new 0, so 0 can only come from the merged
    // file.
    EXPECT_EQ(file.readSettingInt(u"pach", u"TS1", 5), 0);
}

// A failed save keeps her changes; when the file changes before the next save, they still go onto the new one.
TEST_F(SettingsFileTest, ChangesKeptByAFailedSaveGoOntoTheFileAsItIsAtTheNextSave)
{
    setBytes("[pach]\r\nTS1=1\r\n");
    // Loads the state without [A], so that the section added next is a change from outside.
    file.readSettingInt(u"pach", u"TS1", 0);
    setBytes("[pach]\r\nTS1=1\r\n[A]\r\na=1\r\n");
    saver.failSave(QStringLiteral("TAVISUP.INI"), ENOSPC);
    file.writeSetting(u"pach", u"TS4", 0);
    EXPECT_TRUE(file.hasUnsavedChanges());
    // A second change from outside, made while TS4 is still unsaved.
    setBytes("[pach]\r\nTS1=1\r\n[A]\r\na=1\r\n[B]\r\nb=2\r\n");
    const struct timespec older[2] = { { 1577836800, 0 }, { 1577836800, 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file.path()).constData(), older, 0), 0);
    // No new write comes before this save, so it has only the kept TS4 to store. [B] appeared
    // after the failed attempt, so the content put together for that attempt cannot be used again:
    // the file has to be read and merged anew.
    EXPECT_TRUE(file.save().ok());
    EXPECT_EQ(bytes(), QByteArray("[pach]\r\nTS1=1\r\nTS4=0\r\n[A]\r\na=1\r\n[B]\r\nb=2\r\n"));
}

} // namespace
