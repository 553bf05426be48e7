#pragma once

#include <QDateTime>

// The local date and time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Lets about `milliseconds` pass while paint, timer and input events keep being handled; the wait
    // operation is built on it. A fake clock advances its time instead of sleeping.
    virtual void pause(int milliseconds) = 0;
};
