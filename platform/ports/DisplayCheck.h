#pragma once

#include <QString>

// She runs on X (through XWayland on a Wayland session). Empty when the X display Qt will use can be opened, or
// when another platform plug-in was asked for; otherwise a one-line message naming what is missing.
QString missingDisplay();
