#pragma once

#include "Clipboard.h"

// The desktop clipboard through Qt.
class DesktopClipboard final : public Clipboard {
public:
    QString text() const override;
    void setText(const QString &text) override;
};
