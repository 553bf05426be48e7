#pragma once

// What the main window's panel area shows, which decides the next step of the panel switch. The values are the
// panel index the window has always kept: 0 all closed … 5 management open, 10 a file drop waiting for an action.
enum class PanelState {
    Closed = 0,
    Accessories = 1,
    Launcher = 2,
    Cd = 3,
    Storage = 4,
    Management = 5,
    DropPending = 10,
};
