#pragma once

#include "Archiver.h"

// The archiver over liblhasa. It understands the extract command "x archive destination" (the two paths may hold
// spaces: the archive is the longest leading part of the line that names an existing file). Every entry gets its output
// path below the destination from its stored name read as CP932 bytes, a name stored from the root included; an
// entry whose name names a drive or climbs out with ".." is skipped, as are stored symbolic links and entries whose
// way leads through a link already below the destination, so nothing is written outside it. A file already where
// an entry goes is replaced only when the question says so.
class LhasaArchiver final : public Archiver {
public:
    ArchiverResult lha(const QString &commandLine, const ReplaceQuestion &askReplace) override;
    int getRunning() override { return 0; }
    int getBackGroundMode() override { return m_backgroundMode; }
    void setBackGroundMode(int mode) override { m_backgroundMode = mode; }
    int getCursorMode() override { return m_cursorMode; }
    void setCursorMode(int mode) override { m_cursorMode = mode; }
    int getCursorInterval() override { return m_cursorInterval; }
    void setCursorInterval(int milliseconds) override { m_cursorInterval = milliseconds; }

private:
    int m_backgroundMode = 0;
    int m_cursorMode = 0;
    int m_cursorInterval = 0;
};
