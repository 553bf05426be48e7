#pragma once

#include <QString>

// She runs on X (through XWayland on a Wayland session). Empty when an X display is named or another platform
// plug-in was asked for; otherwise a one-line message saying that no display is set.
QString missingDisplay();

// Qt ends a program whose X display cannot be opened with an abort and a page of advice. While this guard lives,
// that failure ends the program with one line naming the display and exit code 1 instead; any other failure goes on
// as Qt reports it. Qt's messages meanwhile are held back, and passed on when the guard ends.
class DisplayOpeningGuard {
public:
    DisplayOpeningGuard();
    ~DisplayOpeningGuard();
    DisplayOpeningGuard(const DisplayOpeningGuard &) = delete;
    DisplayOpeningGuard &operator=(const DisplayOpeningGuard &) = delete;
};
