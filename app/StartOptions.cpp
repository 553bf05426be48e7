/*
 * Turns the argument list into one action and supplies the texts printed for help, version and
 * usage errors. Parsing keeps the strongest request seen so far, starting from Run, and stops at
 * the first argument it does not know.
 */
#include "StartOptions.h"

StartOptions parseStartOptions(const QStringList &arguments)
{
    StartOptions options;
    for (const QString &argument : arguments) {
        // Starts as UsageError for each argument, so one that matches no option keeps that value.
        StartAction action = StartAction::UsageError;
        if (argument == u"--help" || argument == u"-h")
            action = StartAction::Help;
        else if (argument == u"--version")
            action = StartAction::Version;
        else if (argument == u"--quit")
            action = StartAction::Quit;
        // An unknown argument ends parsing at once, even after --help, and is handed back for the
        // error message.
        if (action == StartAction::UsageError)
            return { StartAction::UsageError, argument };
        // Help and the version win over whatever else is asked.
        if (options.action == StartAction::Run || action == StartAction::Help
            || (action == StartAction::Version && options.action == StartAction::Quit))
            options.action = action;
    }
    // Order does not matter: --quit --version and --version --quit both give Version.
    return options;
}

QString usageText()
{
    return QStringLiteral("Usage: tavisu [--quit | --help | --version]\n"
                          "A desktop companion: a drawn character with clocks, notes, a schedule and a launcher.\n"
                          "Started again while she runs, she comes to the front.\n"
                          "\n"
                          "  --quit     ask the running Tavisu to save everything and exit\n"
                          "  -h, --help show this help and exit\n"
                          "  --version  show the version and exit\n");
}

QString versionText()
{
    return QStringLiteral("tavisu " TAVISU_VERSION "\n");
}
