#pragma once

#include <QString>

#include <array>

class Clipboard;

// Three pockets that each hold one text taken from the clipboard until it is handed back.
class ClipboardPockets {
public:
    static constexpr int count = 3;

    enum class Outcome { HandedOver, TookClipboard };

    // A full pocket gives its text to the clipboard and empties; an empty one takes the clipboard's text.
    Outcome click(int pocket, Clipboard &clipboard);
    bool full(int pocket) const { return !m_texts[pocket].isEmpty(); }
    const QString &text(int pocket) const { return m_texts[pocket]; }

private:
    std::array<QString, count> m_texts;
};
