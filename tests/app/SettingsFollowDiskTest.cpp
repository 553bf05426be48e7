#include "app/MainWindow.h"
#include "app/Program.h"
#include "core/CharacterPicture.h"
#include "core/settings/SettingsFile.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TempProgramDir.h"
#include "timesvc/ServiceSettingsDialog.h"
#include "timesvc/TimeServices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs the event loop until `done` holds or three seconds have passed.
bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(3000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Another program (a file-sync tool bringing the file of another computer) changes her name and the first coffee
// break in her settings file while she runs: her service settings record and her caption follow, except while the
// settings dialog is open, whose values are hers until it closes.
TEST(SettingsFollowDiskTest, HerNameAndTablesFollowTheFileUnlessTheDialogIsOpen)
{
    enum class Dialog { Closed, OpenThenCancelled, OpenThenOkWithTypedName };
    const struct Case {
        const char *name;
        Dialog dialog;
        QString nameAfterClose;
        QString coffeeAfterClose; // OK writes every value the dialog shows: hers win
    } cases[] = {
        { "dialog closed", Dialog::Closed, QStringLiteral("ミミ"), QStringLiteral("1") },
        { "dialog cancelled", Dialog::OpenThenCancelled, QStringLiteral("ミミ"), QStringLiteral("1") },
        { "her name typed and taken", Dialog::OpenThenOkWithTypedName, QStringLiteral("ナナ"), QStringLiteral("0") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramDir directory;
        FakePlatform fakes = makeFakePlatform();
        Program program(fakes.platform, directory.path());
        ServiceSettings &service = program.context().service;
        TimeServices &services = program.timeServices();
        const QString before = service.characterName();
        if (c.dialog != Dialog::Closed)
            services.showServiceSettingsDialog();

        SettingsFile other(program.context().settings.path(), *fakes.platform.files, NewFileMode::Private);
        other.writeSetting(u"pach", timedTableKey(u"TC1", 1, 1), QStringLiteral("1"));
        other.writeSetting(u"NAME_NAME", u"NAME", QStringLiteral("ミミ"));
        ASSERT_TRUE(waitFor([&] {
            return program.context().settings.read({ u"NAME_NAME", u"NAME", u"" }) == u"ミミ";
        }));

        if (c.dialog == Dialog::Closed) {
            ASSERT_TRUE(waitFor([&] { return service.characterName() == u"ミミ"; }));
        } else {
            // The file's change has been read; the record stays hers while the dialog is open.
            QCoreApplication::processEvents();
            EXPECT_EQ(service.characterName(), before);
            EXPECT_EQ(service.coffee()[0].on, u"0");
            ServiceSettingsDialog &dialog = services.dialog();
            if (c.dialog == Dialog::OpenThenCancelled) {
                dialog.cancelButton()->click();
            } else {
                dialog.nameField()->setText(QStringLiteral("ナナ"));
                dialog.okButton()->click();
            }
        }
        EXPECT_EQ(service.characterName(), c.nameAfterClose);
        EXPECT_EQ(service.coffee()[0].on, c.coffeeAfterClose);
        EXPECT_EQ(program.mainWindow().windowTitle(), c.nameAfterClose);
        EXPECT_EQ(program.mainWindow().characterPicture()->accessibleName(), c.nameAfterClose);
        EXPECT_TRUE(program.context().settings.save().ok());
        EXPECT_EQ(SettingsFile(other.path(), *fakes.platform.files, NewFileMode::Private)
                      .readSettingString(u"NAME_NAME", u"NAME", QString(), 64),
                  c.nameAfterClose);
    }
}

} // namespace
