#pragma once

#include <QPoint>
#include <QSize>

#include <functional>

enum class Resource { System, Gdi, User };

// Facts about the machine and the display.
class SystemProbe {
public:
    virtual ~SystemProbe() = default;
    // Free resources as whole numbers 0–100: available memory, free swap, idle CPU over the last second.
    virtual int freeResources(Resource which) = 0;
    // Colour depth of the display in bits per pixel.
    virtual int displayColourBits() const = 0;
    virtual QPoint cursorPosition() const = 0;
    // Calls `moved` once, during event handling, when the pointer may have moved since the last cursorPosition();
    // false, and nothing will be called, when the probe cannot tell and the position must be asked for again. An
    // empty function cancels the call.
    virtual bool watchPointer(std::function<void()> moved) = 0;
    virtual QSize screenSize() const = 0;
};
