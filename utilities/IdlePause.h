#pragma once

#include "core/CharacterAnimation.h"

// Stops her idle animation and the mood timer while a handler animates her, and restarts them when it ends.
class IdlePause {
public:
    explicit IdlePause(CharacterAnimation &animation)
        : m_animation(animation)
    {
        m_animation.stopIdle();
    }
    ~IdlePause() { m_animation.startIdle(); }
    IdlePause(const IdlePause &) = delete;
    IdlePause &operator=(const IdlePause &) = delete;

private:
    CharacterAnimation &m_animation;
};
