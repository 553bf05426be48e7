/*
 * Toggles a pocket by whether its text is empty, so taking an empty clipboard leaves the pocket
 * empty.
 */
#include "ClipboardPockets.h"

#include "platform/ports/Clipboard.h"

ClipboardPockets::Outcome ClipboardPockets::click(int pocket, Clipboard &clipboard)
{
    QString &text = m_texts[pocket];
    if (!text.isEmpty()) {
        clipboard.setText(text);
        text.clear();
        return Outcome::HandedOver;
    }
    text = clipboard.text();
    return Outcome::TookClipboard;
}
