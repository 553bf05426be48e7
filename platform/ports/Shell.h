#pragma once

#include <QString>

// Starting other programs. Nothing here goes through /bin/sh.
class Shell {
public:
    virtual ~Shell() = default;
    // Splits the command line like a command line (quotes group words) and starts the program with its
    // arguments. Returns false when it could not be started.
    virtual bool run(const QString &commandLine) = 0;
    // Opens a file or folder with the desktop's default application.
    virtual bool open(const QString &path) = 0;
};
