#include "DisplayLoss.h"

#include <cstdlib>
#include <utility>

namespace {

// The living object's save; a plain pointer, so that nothing of it is destroyed before the exit handler runs.
const std::function<void()> *pendingSave = nullptr;

void saveAtExit()
{
    // Taken first: the save must not run twice, even if it ends the process again.
    if (const std::function<void()> *save = std::exchange(pendingSave, nullptr))
        (*save)();
}

} // namespace

DisplayLoss::DisplayLoss(std::function<void()> save)
    : m_save(std::move(save))
{
    static const bool registered = std::atexit(saveAtExit) == 0;
    if (registered)
        pendingSave = &m_save;
}

DisplayLoss::~DisplayLoss()
{
    pendingSave = nullptr;
}
