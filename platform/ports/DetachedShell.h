#pragma once

#include "Shell.h"

// Starts programs detached from Tavisu, without a shell, and opens files with xdg-open.
class DetachedShell final : public Shell {
public:
    bool run(const QString &commandLine) override;
    bool open(const QString &path) override;
};
