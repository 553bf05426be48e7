/*
 * Checks how a list of arguments becomes a single start action, with the offending argument kept
 * when there is a usage error, and what the usage and version texts contain.
 */
#include "app/StartOptions.h"

#include "tests/platform/QtPrinters.h"

#include <gtest/gtest.h>

// The order of precedence shows in the mixed rows: a usage error beats help, help beats the
// version, and the version beats quitting, wherever the options stand in the list.
TEST(StartOptions, ReadsTheCommandLine)
{
    const struct {
        QStringList arguments;
        StartAction action;
        // Stays empty unless the action is UsageError. For "-display" ":1" it holds "-display",
        // the first argument that was not understood.
        QString unknown;
    } cases[] = {
        { {}, StartAction::Run, {} },
        { { u"--help"_qs }, StartAction::Help, {} },
        { { u"-h"_qs }, StartAction::Help, {} },
        { { u"--version"_qs }, StartAction::Version, {} },
        { { u"--quit"_qs }, StartAction::Quit, {} },
        // Help and the version answer without touching a running instance.
        { { u"--quit"_qs, u"--help"_qs }, StartAction::Help, {} },
        { { u"--quit"_qs, u"--version"_qs }, StartAction::Version, {} },
        { { u"--version"_qs, u"--help"_qs }, StartAction::Help, {} },
        // Anything else is a usage error, even beside a good option.
        { { u"--bogus"_qs }, StartAction::UsageError, u"--bogus"_qs },
        { { u"--help"_qs, u"notes.txt"_qs }, StartAction::UsageError, u"notes.txt"_qs },
        { { u"-display"_qs, u":1"_qs }, StartAction::UsageError, u"-display"_qs },
    };
    for (const auto &c : cases) {
        const StartOptions options = parseStartOptions(c.arguments);
        // The joined arguments identify the failing row, since the loop itself gives no row name.
        EXPECT_EQ(options.action, c.action) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(options.unknown, c.unknown) << c.arguments.join(u' ').toStdString();
    }
}

TEST(StartOptions, UsageNamesEveryOptionAndVersionTheProgram)
{
    for (const char *option : { "--quit", "--help", "--version" })
        EXPECT_TRUE(usageText().contains(QLatin1StringView(option))) << option;
    EXPECT_TRUE(versionText().startsWith(u"tavisu "_qs));
}
