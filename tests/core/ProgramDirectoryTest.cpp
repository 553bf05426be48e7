/*
 * Checks which settings file is picked in a program directory and where the data folder lies when
 * the environment names none. The first test looks up the path twice, before and after a
 * lower-case file appears, and reads a value through the second result. The other empties the
 * environment and takes the expected home from the password database.
 */
#include "core/ProgramDirectory.h"
#include "core/settings/SettingsFile.h"
#include "platform/ports/AtomicFileSaver.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempProgramDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

TEST(SettingsPath, FoundWithoutRegardToCase)
{
    TempProgramDir directory;
    EXPECT_EQ(settingsPathIn(directory.path()), directory.filePath(QStringLiteral("TAVISUP.INI")));
    QFile copied(directory.filePath(QStringLiteral("tavisup.ini")));
    ASSERT_TRUE(copied.open(QIODevice::WriteOnly));
    ASSERT_TRUE(copied.write("[NAME_NAME]\r\nNAME=Mio\r\n") > 0);
    copied.close();
    AtomicFileSaver saver;
    // The path is looked up again because the first call, with no file there, gave the upper-case
    // default.
    const SettingsFile file(settingsPathIn(directory.path()), saver, NewFileMode::Private);
    EXPECT_EQ(file.path(), copied.fileName());
    EXPECT_EQ(file.readSettingString(u"NAME_NAME", u"NAME", {}), u"Mio");
}

// Started without HOME (a service, a bare session), her data folder is below the home the password database gives,
// not at the root of the file system.
TEST(ProgramFolders, WithoutHomeTheDataFolderIsBelowTheUsersHome)
{
    const ScopedEnv tavisuHome("TAVISU_HOME", QString());
    const ScopedEnv dataHome("XDG_DATA_HOME", QString());
    const ScopedEnv home("HOME", QString());
    // HOME has to be absent here, not merely empty, to match a start without it.
    qunsetenv("HOME");
    const passwd *user = ::getpwuid(::getuid());
    ASSERT_TRUE(user);
    EXPECT_EQ(programFolders().data,
              QDir::cleanPath(QFile::decodeName(user->pw_dir) + u"/.local/share/tavisu"_qs) + u'/');
}
