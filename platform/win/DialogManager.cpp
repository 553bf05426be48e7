// Modal dialogs built from a module's dialog template.
#include "Objects.h"

#include <QFontMetrics>

namespace winlayer {
namespace {

// Dialog units: a quarter of the font's average character width across, an eighth of its height down.
struct DialogUnits {
    explicit DialogUnits(const QFont &font)
    {
        const QFontMetrics metrics(font);
        const int alphabet
            = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        // The average width of the 52 letters, rounded to nearest: a total of 390 gives 390 / 26 =
        // 15, and (15 + 1) / 2 = 8.
        m_baseX = (alphabet / 26 + 1) / 2;
        m_baseY = metrics.height();
    }
    // Multiplies before dividing to keep the fraction: with a base width of 8, 7 units are 56 / 4
    // = 14 pixels.
    int x(int units) const { return units * m_baseX / 4; }
    int y(int units) const { return units * m_baseY / 8; }

private:
    int m_baseX;
    int m_baseY;
};

// Template positions count from the owner's client area, so its screen position is added to them.
// Without an owner they count from the screen's origin.
QPoint ownerClientOrigin(HWND owner)
{
    const WindowObject *object = windowObject(owner);
    return object && object->widget ? object->widget->mapToGlobal(QPoint(0, 0)) : QPoint();
}

} // namespace
} // namespace winlayer

using namespace winlayer;

extern "C" {

// Builds the dialog and its controls, then blocks in a nested event loop until EndDialog is
// called. Returns the result given there, or -1 when the template is not found, the window cannot
// be created or it disappears early.
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    const auto *dialogTemplate
        = static_cast<const DLGTEMPLATE *>(FindResourceData(instance, RT_DIALOG, 0, templateName, nullptr));
    if (!dialogTemplate)
        return -1;
    auto fontObject = std::make_unique<FontObject>();
    fontObject->font = faceFont(decode(dialogTemplate->faceName), dialogTemplate->pointSize);
    const DialogUnits units(fontObject->font);
    const HFONT font = handles().add(std::move(fontObject));

    const QPoint origin = ownerClientOrigin(owner);
    // Created hidden even if the template says visible, so the user does not see it before
    // WM_INITDIALOG has set up the controls.
    const HWND dialog
        = CreateWindow("dialog", dialogTemplate->caption, dialogTemplate->style & ~WS_VISIBLE,
                       origin.x() + units.x(dialogTemplate->x), origin.y() + units.y(dialogTemplate->y),
                       units.x(dialogTemplate->cx), units.y(dialogTemplate->cy), owner, 0, instance, nullptr);
    if (!dialog) {
        DeleteObject(font);
        return -1;
    }
    // Set once the window exists, so messages sent during creation do not reach the program's
    // procedure.
    windowObject(dialog)->dialogProc = proc;
    windowObject(dialog)->widget->setWindowModality(Qt::ApplicationModal);
    SendMessage(dialog, WM_SETFONT, font, FALSE);
    for (int i = 0; i < dialogTemplate->itemCount; ++i) {
        const DLGITEMTEMPLATE &item = dialogTemplate->items[i];
        const HWND control
            = CreateWindow(item.className, item.text, item.style | WS_CHILD, units.x(item.x), units.y(item.y),
                           units.x(item.cx), units.y(item.cy), dialog, static_cast<HMENU>(item.id), instance, nullptr);
        SendMessage(control, WM_SETFONT, font, FALSE);
    }
    // Sent after the controls are created, because the procedure may look them up with GetDlgItem.
    SendMessage(dialog, WM_INITDIALOG, 0, param);
    if (dialogTemplate->style & WS_VISIBLE)
        ShowWindow(dialog, SW_SHOW);

    QEventLoop loop;
    // The procedure may already have called EndDialog during WM_INITDIALOG. There was no loop to
    // quit then, so starting one now would never end.
    if (WindowObject *object = windowObject(dialog); object && !object->dialogEnded) {
        object->dialogLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
    }
    // Looked up again, since the window may have been destroyed while the loop ran. The result is
    // copied before DestroyWindow removes the object.
    const WindowObject *object = windowObject(dialog);
    const int result = object ? object->dialogResult : -1;
    DestroyWindow(dialog);
    // The font goes last because the dialog and its controls use it.
    DeleteObject(font);
    return result;
}

// Records the result and stops the loop; DialogBoxParam destroys the window afterwards. A window
// without a dialog procedure is refused.
BOOL EndDialog(HWND dialog, int result)
{
    WindowObject *object = windowObject(dialog);
    if (!object || !object->dialogProc)
        return FALSE;
    object->dialogResult = result;
    object->dialogEnded = true;
    if (object->dialogLoop)
        object->dialogLoop->quit();
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    const WindowObject *object = windowObject(dialog);
    if (!object)
        return 0;
    // Searches direct children only, and the first match wins if an id occurs twice.
    for (HWND child : object->children) {
        if (windowObject(child) && windowObject(child)->id == static_cast<UINT>(id))
            return child;
    }
    return 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    const HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    SetWindowText(item, text);
    return TRUE;
}

} // extern "C"
