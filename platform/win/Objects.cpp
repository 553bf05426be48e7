/*
 * Keeps the objects behind the layer's handles in one table and converts between Windows and Qt
 * values. An object passed to add belongs to the table until remove destroys it; callers hold its
 * number and look it up by type, so a handle of the wrong kind yields nullptr. Table and services
 * are made on first use and shared by the whole layer.
 */
#include "Objects.h"

#include "platform/text/HostText.h"

#include <algorithm>
#include <cstring>

namespace winlayer {

HANDLE HandleTable::add(std::unique_ptr<Object> object)
{
    // Handles are reused only after the counter has gone round, so a stale handle rarely finds a new object.
    for (int tries = 0; tries < 0x10000; ++tries) {
        const HANDLE candidate = m_next;
        // After 0xFFFF comes 2, because 0 means failure and 1 is taken by ExtractIcon.
        m_next = m_next == 0xFFFF ? 2 : static_cast<HANDLE>(m_next + 1);
        if (!m_objects.contains(candidate)) {
            m_objects.emplace(candidate, std::move(object));
            return candidate;
        }
    }
    return 0;
}

void HandleTable::remove(HANDLE handle)
{
    if (isStock(handle))
        return;
    // The object may call back into the table while it is destroyed, so it leaves the table first.
    const auto found = m_objects.find(handle);
    if (found == m_objects.end())
        return;
    std::unique_ptr<Object> object = std::move(found->second);
    m_objects.erase(found);
}

bool HandleTable::isStock(HANDLE handle) const
{
    return std::find(m_stock.begin(), m_stock.end(), handle) != m_stock.end();
}

HandleTable &handles()
{
    static HandleTable table;
    return table;
}

Services &services()
{
    static Services current;
    return current;
}

// A window takes precedence over a selected bitmap. The handle is resolved at each call, so the
// pointer should not outlive the window or bitmap.
QImage *DeviceContext::target() const
{
    if (window) {
        WindowObject *owner = winlayer::windowObject(window);
        return owner && !owner->foreign ? &owner->surface : nullptr;
    }
    BitmapObject *selected = handles().find<BitmapObject>(bitmap);
    return selected ? &selected->image : nullptr;
}

HWND windowOfWidget(const QWidget *widget)
{
    if (!widget)
        return 0;
    for (HWND hwnd : handles().all<WindowObject>()) {
        if (windowObject(hwnd)->widget == widget)
            return hwnd;
    }
    return 0;
}

QString decode(LPCSTR text, int count)
{
    if (!text)
        return {};
    // A negative count means zero-terminated text; otherwise exactly count bytes are taken.
    const qsizetype length = count < 0 ? static_cast<qsizetype>(std::strlen(text)) : count;
    return HostText::decode(QByteArrayView(text, length));
}

QByteArray encodePath(const QString &path)
{
    return HostText::encode(path);
}

QColor colourOf(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF colourRef(const QColor &colour)
{
    return RGB(static_cast<unsigned>(colour.red()), static_cast<unsigned>(colour.green()),
               static_cast<unsigned>(colour.blue()));
}

QRect qtRect(const RECT &rect)
{
    // QRect includes its second corner, RECT does not: {0, 0, 10, 10} becomes (0, 0) to (9, 9),
    // still 10 wide.
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

RECT winRect(const QRect &rect)
{
    return RECT { rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height() };
}

} // namespace winlayer
