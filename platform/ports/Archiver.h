#pragma once

#include <QString>

// What one archiver command reports: error 0 when nothing went wrong, otherwise the system error (an errno value)
// that first did; output is the command's log; notExtracted counts the entries that failed or were skipped as
// unsafe, so a command can have left entries out without any system error.
struct ArchiverResult {
    int error = 0;
    QString output;
    int notExtracted = 0;
};

// The LZH archiver library: one call runs a command line such as "x archive destination", the others are the
// library's mode settings.
class Archiver {
public:
    virtual ~Archiver() = default;
    virtual ArchiverResult lha(const QString &commandLine) = 0;
    // Non-zero while another user of the library is still working.
    virtual int getRunning() = 0;
    virtual int getBackGroundMode() = 0;
    virtual void setBackGroundMode(int mode) = 0;
    virtual int getCursorMode() = 0;
    virtual void setCursorMode(int mode) = 0;
    virtual int getCursorInterval() = 0;
    virtual void setCursorInterval(int milliseconds) = 0;
};
