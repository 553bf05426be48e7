#pragma once

#include <thread>

// Reads the system's font list on a worker thread once her first frame is on the screen, which shows no text: the
// first window that does waits only for what is left of the reading, not for all of it.
class FontWarmUp {
public:
    FontWarmUp();

private:
    std::jthread m_worker;
};
