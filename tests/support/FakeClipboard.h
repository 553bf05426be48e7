#pragma once

#include "platform/ports/Clipboard.h"

// A clipboard that lives in memory.
class FakeClipboard final : public Clipboard {
public:
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }

private:
    QString m_text;
};
