#pragma once

#include "platform/ports/SystemProbe.h"

#include <array>
#include <utility>

// Answers whatever the test set: by default plenty of free resources on a 1280 x 1024 true-colour screen.
class FakeSystemProbe final : public SystemProbe {
public:
    int freeResources(Resource which) override { return m_free.at(static_cast<std::size_t>(which)); }
    int displayColourBits() const override { return m_colourBits; }
    QPoint cursorPosition() const override { return m_cursor; }
    bool watchPointer(std::function<void()> moved) override
    {
        m_moved = m_watching ? std::move(moved) : nullptr;
        return m_watching && m_moved;
    }
    QSize screenSize() const override { return m_screen; }

    void setFreeResources(Resource which, int percent) { m_free.at(static_cast<std::size_t>(which)) = percent; }
    void setDisplayColourBits(int bits) { m_colourBits = bits; }
    void setCursorPosition(const QPoint &position) { m_cursor = position; }
    // A probe that says when the pointer moves, as the real one does on an X display.
    void setWatching(bool watching) { m_watching = watching; }
    bool watched() const { return static_cast<bool>(m_moved); }
    // Puts the pointer there and calls whoever watches it.
    void movePointer(const QPoint &position)
    {
        m_cursor = position;
        if (auto moved = std::exchange(m_moved, nullptr))
            moved();
    }
    void setScreenSize(const QSize &size) { m_screen = size; }

private:
    std::array<int, 3> m_free { 80, 80, 80 };
    int m_colourBits = 24;
    QPoint m_cursor;
    bool m_watching = false;
    std::function<void()> m_moved;
    QSize m_screen { 1280, 1024 };
};
