/*
 * Checks when SettingsFile touches the disk: it reads once and then answers from memory, saves
 * after each single write, and holds saves back while a batch is open. FakeFileSaver counts the
 * attempts and can be told to fail one, while the successful saves still reach the real file,
 * whose bytes the tests compare.
 */
#include "core/settings/SettingsFile.h"
#include "core/settings/ServiceSettings.h"
#include "tests/support/FakeFileSaver.h"
#include "tests/support/TempProgramDir.h"

#include <QFile>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

struct SettingsFileTest : ::testing::Test {
    TempProgramDir directory;
    FakeFileSaver saver;
    SettingsFile file { directory.filePath(QStringLiteral("TAVISUP.INI")), saver, NewFileMode::Private };

    QByteArray bytes() const
    {
        QFile ini(file.path());
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray("(missing)");
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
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
        // Batches nest: the end of the inner one saves nothing while this one is open, and the
        // single save comes when it is destroyed at the closing brace.
        SettingsBatch outer(file);
        service.saveServiceSettings(file); // 179 keys in a batch of its own, inside this one
        file.writeSetting(u"CALC", u"WS", 2);
        EXPECT_TRUE(saver.attempts().isEmpty());
    }
    EXPECT_EQ(saver.attempts().size(), 1);
    // Field 4 of entry 20: an empty value is still written, as a key with nothing after the equals
    // sign.
    EXPECT_TRUE(bytes().contains("TC3(420)=\r\n"));
    EXPECT_TRUE(bytes().contains("WS=2\r\n"));
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFileAndSavesTheChangesNextTime)
{
    file.writeSetting(u"NAME_NAME", u"NAME", QStringLiteral("old"));
    const QByteArray before = bytes();
    std::vector<int> reported;
    file.setSaveFailureHandler([&](const SaveResult &result) { reported.push_back(result.error); });

    // The failure strikes one save only; the write to CALC further down succeeds and carries the
    // pending name along with its own key.
    saver.failSave(QStringLiteral("TAVISUP.INI"), ENOSPC);
    file.writeSetting(u"NAME_NAME", u"NAME", QStringLiteral("new"));
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(reported, std::vector<int> { ENOSPC });
    EXPECT_TRUE(file.hasUnsavedChanges());
    EXPECT_EQ(file.readSettingString(u"NAME_NAME", u"NAME", QString()), u"new");

    file.writeSetting(u"CALC", u"ML", 1);
    EXPECT_FALSE(file.hasUnsavedChanges());
    EXPECT_TRUE(bytes().contains("NAME=new\r\n"));
    EXPECT_TRUE(bytes().contains("ML=1\r\n"));
}

} // namespace
