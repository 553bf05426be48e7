#pragma once

#include "ProcStats.h"
#include "SystemProbe.h"

// Free resources from /proc, the display from the primary screen.
class ProcSystemProbe final : public SystemProbe {
public:
    int freeResources(Resource which) override;
    int displayColourBits() const override;
    QPoint cursorPosition() const override;
    QSize screenSize() const override;

private:
    IdleCpuMeter m_idleCpu;
};
