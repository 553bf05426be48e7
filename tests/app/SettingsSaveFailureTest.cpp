#include "app/Program.h"
#include "core/settings/SettingsFile.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TempProgramDir.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace {

// The whole program on fakes: a settings save that fails is told to the user each time her action asks for one,
// except that the same failure again within a minute is told once.
TEST(SettingsSaveFailureTest, EveryFailedSaveIsToldAndItsChangesKept)
{
    const struct Step {
        qint64 afterSeconds;
        int error; // 0: the save succeeds
        int boxesSoFar;
    } steps[] = {
        { 0, ENOSPC, 1 }, // the disk is full
        { 20, ENOSPC, 1 }, // the same failure within a minute
        { 30, 0, 1 }, // space was freed
        { 70, ENOSPC, 2 }, // full again: a launcher slot dropped
        { 1, ENOSPC, 2 },  { 1, EACCES, 3 }, // another reason is told at once
        { 60, ENOSPC, 4 }, // the window closed a minute later
    };
    TempProgramDir directory;
    FakePlatform fakes = makeFakePlatform();
    Program program(fakes.platform, directory.path());
    SettingsFile &settings = program.context().settings;
    int value = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(value);
        fakes.clock->advance(step.afterSeconds * 1000);
        if (step.error != 0)
            fakes.files->failSave(QStringLiteral("TAVISUP.INI"), step.error, FakeFileSaver::Times::Always);
        else
            fakes.files->stopFailing();
        settings.writeSetting(u"Launch_1", u"FILE_1", ++value);
        EXPECT_EQ(fakes.dialogs->messageBoxes().size(), static_cast<std::size_t>(step.boxesSoFar));
        EXPECT_EQ(settings.hasUnsavedChanges(), step.error != 0);
    }
    EXPECT_EQ(fakes.dialogs->messageBoxes().back().text,
              QStringLiteral("「TAVISUP.INI」を保存できませんでした。\r\nディスクの空きがありません。"));
    EXPECT_EQ(fakes.dialogs->messageBoxes().back().title, QStringLiteral("注意"));

    fakes.files->stopFailing();
    EXPECT_TRUE(settings.save().ok());
    EXPECT_EQ(SettingsFile(settings.path(), *fakes.platform.files, NewFileMode::Private)
                  .readSettingInt(u"Launch_1", u"FILE_1", 0),
              value);
}

} // namespace
