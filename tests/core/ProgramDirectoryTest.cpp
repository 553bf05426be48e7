/*
 * Checks that the settings path is the upper-case name while the directory holds no such file, and
 * the name found on disk, whatever its case, once there is one.
 */
#include "core/ProgramDirectory.h"
#include "core/settings/SettingsFile.h"
#include "platform/ports/AtomicFileSaver.h"
#include "tests/support/TempProgramDir.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(SettingsPath, FoundWithoutRegardToCase)
{
    TempProgramDir directory;
    EXPECT_EQ(settingsPathIn(directory.path()), directory.filePath(QStringLiteral("TAVISUP.INI")));
    QFile copied(directory.filePath(QStringLiteral("tavisup.ini")));
    ASSERT_TRUE(copied.open(QIODevice::WriteOnly));
    ASSERT_TRUE(copied.write("[NAME_NAME]\r\nNAME=Mio\r\n") > 0);
    // Closing flushes QFile's buffer, so the bytes are on disk before SettingsFile reads them.
    copied.close();
    AtomicFileSaver saver;
    const SettingsFile file(settingsPathIn(directory.path()), saver, NewFileMode::Private);
    EXPECT_EQ(file.path(), copied.fileName());
    EXPECT_EQ(file.readSettingString(u"NAME_NAME", u"NAME", {}), u"Mio");
}
