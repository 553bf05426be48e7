#include "PointerMotionWatch.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <utility>

PointerMotionWatch::PointerMotionWatch()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const xcb_query_extension_reply_t *input = xcb_get_extension_data(connection, &xcb_input_id);
    if (!input || !input->present)
        return;
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    m_inputOpcode = input->major_opcode;
    qGuiApp->installNativeEventFilter(this);
}

PointerMotionWatch::~PointerMotionWatch()
{
    // The connection goes with the application; its selections go with the connection.
    if (!m_connection || !qGuiApp)
        return;
    if (m_listening)
        listen(false);
    qGuiApp->removeNativeEventFilter(this);
}

bool PointerMotionWatch::mayHaveMoved()
{
    if (!m_connection)
        return true;
    if (m_listening)
        return false;
    listen(true);
    return true;
}

bool PointerMotionWatch::callOnMotion(std::function<void()> moved)
{
    m_moved = m_listening ? std::move(moved) : nullptr;
    return m_listening && m_moved;
}

bool PointerMotionWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_listening || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return false;
    // Raw motion comes from every pointer device wherever the pointer is; a pointer put somewhere by a program
    // makes none, but is seen on entering, crossing or leaving her windows.
    const auto *generic = static_cast<const xcb_ge_generic_event_t *>(message);
    if (generic->extension != m_inputOpcode)
        return false;
    switch (generic->event_type) {
    case XCB_INPUT_RAW_MOTION:
    case XCB_INPUT_MOTION:
    case XCB_INPUT_ENTER:
    case XCB_INPUT_LEAVE:
        listen(false);
        if (auto moved = std::exchange(m_moved, nullptr))
            moved();
        break;
    default:
        break;
    }
    // The event is Qt's as well; it is only looked at.
    return false;
}

void PointerMotionWatch::listen(bool on)
{
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask { { XCB_INPUT_DEVICE_ALL_MASTER, 1 }, on ? std::uint32_t { XCB_INPUT_XI_EVENT_MASK_RAW_MOTION } : 0 };
    xcb_input_xi_select_events(m_connection, m_root, 1, &mask.head);
    xcb_flush(m_connection);
    m_listening = on;
}
