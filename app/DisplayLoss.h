#pragma once

#include <functional>

// Qt's X platform ends the process with exit() when its connection to the X server breaks (the server went away
// first). While an object of this class lives, `save` runs then, from the exit handlers, before the process ends:
// her exit sequence saves with the positions last known. Only one may live at a time.
class DisplayLoss {
public:
    explicit DisplayLoss(std::function<void()> save);
    ~DisplayLoss();
    DisplayLoss(const DisplayLoss &) = delete;
    DisplayLoss &operator=(const DisplayLoss &) = delete;

private:
    std::function<void()> m_save;
};
