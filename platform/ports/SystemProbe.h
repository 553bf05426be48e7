#pragma once

#include <QPoint>
#include <QSize>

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
    virtual QSize screenSize() const = 0;
};
