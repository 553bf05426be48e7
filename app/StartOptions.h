#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Anything but these options is a usage error: she takes no file arguments.
enum class StartAction { Run, Help, Version, Quit, UsageError };

struct StartOptions {
    StartAction action = StartAction::Run;
    // The option that was not understood, for the usage error.
    QString unknown;
};

// `arguments` without the program name.
StartOptions parseStartOptions(const QStringList &arguments);

QString usageText();
QString versionText();
