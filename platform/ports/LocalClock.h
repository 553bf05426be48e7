#pragma once

#include "Clock.h"

// The computer's local time; a pause runs a nested event loop so the program stays alive while it waits.
class LocalClock final : public Clock {
public:
    QDateTime now() const override;
    void pause(int milliseconds) override;
};
