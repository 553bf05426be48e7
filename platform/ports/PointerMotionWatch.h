#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

struct xcb_connection_t;

// Whether the pointer may have moved since the position was last asked for, from the X server's motion events:
// while the pointer is still, asking for its position needs no round trip to the server. One motion event
// is enough, so listening stops at the first and starts again at the next question. Without an X display, or
// without its input extension, the answer is always yes.
class PointerMotionWatch final : public QAbstractNativeEventFilter {
public:
    PointerMotionWatch();
    ~PointerMotionWatch() override;
    PointerMotionWatch(const PointerMotionWatch &) = delete;
    PointerMotionWatch &operator=(const PointerMotionWatch &) = delete;

    // True when the position must be asked for; from then on motion is listened for again.
    bool mayHaveMoved();
    // Calls `moved` once at the next motion while motion is listened for; false, calling nothing, when it is not.
    bool callOnMotion(std::function<void()> moved);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void listen(bool on);

    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint8_t m_inputOpcode = 0;
    // Listening means that no motion has come since the last question.
    bool m_listening = false;
    std::function<void()> m_moved;
};
