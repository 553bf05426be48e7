/*
 * Joins one control window to the procedure its library supplies. Window messages enter through
 * windowProc, go to the library's procedure, and come back to defaultProc for the parent class's
 * handling. Properties are found by their position in the model's list and are of two kinds:
 * standard ones, which the host keeps or reads from the window, and the library's own, which live
 * in the instance data at the offset the model gives. Forms reach them by name, the library by
 * index. The window handle is set at WM_NCCREATE and cleared after WM_NCDESTROY, and the control's
 * strings and font are freed then.
 */
#include "CustomControl.h"

#include "ControlHost.h"
#include "Twips.h"

#include "platform/text/Cp932.h"
#include "platform/text/HostText.h"
#include "platform/win/WinHost.h"

#include <QWidget>

#include <cstring>

namespace {

// The host's standard properties and events by number.
enum Standard {
    CtlName = 0,
    WindowHandle = 2,
    Left = 5,
    Top = 6,
    Width = 7,
    Height = 8,
    Enabled = 9,
    Visible = 10,
    Caption = 12,
    FontName = 13,
    FontBold = 14,
    FontItalic = 15,
    FontStrike = 16,
    FontUnder = 17,
    FontSize = 18,
};

struct StandardName {
    int number;
    const char16_t *name;
};

constexpr StandardName standardProperties[] = {
    { 0, u"CtlName" },     { 1, u"Index" },         { 2, u"hWnd" },       { 3, u"BackColor" }, { 4, u"ForeColor" },
    { 5, u"Left" },        { 6, u"Top" },           { 7, u"Width" },      { 8, u"Height" },    { 9, u"Enabled" },
    { 10, u"Visible" },    { 11, u"MousePointer" }, { 12, u"Caption" },   { 13, u"FontName" }, { 14, u"FontBold" },
    { 15, u"FontItalic" }, { 16, u"FontStrike" },   { 17, u"FontUnder" }, { 18, u"FontSize" }, { 19, u"TabIndex" },
    { 20, u"Parent" },     { 21, u"DragMode" },     { 22, u"DragIcon" },  { 24, u"TabStop" },  { 25, u"Tag" },
    { 31, u"HelpId" },
};

constexpr StandardName standardEvents[]
    = { { 0, u"Click" }, { 1, u"DblClick" }, { 2, u"DragDrop" }, { 3, u"DragOver" } };

// Gives the standard number of a list entry, or -1 when the entry is a real record. 0xFFF3 gives
// 0xFFFF − 0xFFF3 = 12, the caption. Only after a -1 may the entry be followed as a pointer.
int standardEntry(const void *entry)
{
    const auto value = reinterpret_cast<uintptr_t>(entry);
    return value >= STANDARD_ENTRY_MIN && value <= STANDARD_ENTRY_MAX ? static_cast<int>(0xFFFF - value) : -1;
}

// A number missing from the table, such as 23 or the -1 of a library's own entry, gives an empty
// name.
template<size_t Size> QString nameOf(const StandardName (&names)[Size], int number)
{
    for (const StandardName &entry : names) {
        if (entry.number == number)
            return QString::fromUtf16(entry.name);
    }
    return {};
}

} // namespace

CustomControl::CustomControl(ControlHost &host, const MODEL &model, WNDPROC parentProc, HINSTANCE instance,
                             QString name)
    : m_host(host)
    , m_model(model)
    , m_parentProc(parentProc)
    , m_instance(instance)
    , m_name(std::move(name))
    , m_data(model.instanceDataSize, 0)
{
    // Writes the defaults of the library's own truth and enumeration values, each 16 bits wide.
    // The zeroed data already means no string for the text properties.
    for (int index = 0; model.properties[index]; ++index) {
        const PROPINFO *info = model.properties[index];
        const DWORD type = standardEntry(info) < 0 ? info->flags & 0xFF : 0;
        if (type == PROP_TYPE_BOOL || type == PROP_TYPE_ENUM) {
            const auto value = static_cast<int16_t>(info->defaultValue);
            std::memcpy(m_data.data() + info->dataOffset, &value, sizeof value);
        }
    }
}

CustomControl::~CustomControl()
{
    // Still set only if windowDestroyed has not run, for example when the window could not be
    // created.
    if (m_caption)
        m_host.destroyString(m_caption);
}

QWidget *CustomControl::widget() const
{
    return WinHost::widget(m_window);
}

// The window procedure is compared first, because another window's user data need not point to a
// control.
CustomControl *CustomControl::ofWindow(HWND hwnd)
{
    if (GetWindowLong(hwnd, GWL_WNDPROC) != reinterpret_cast<LONG_PTR>(&CustomControl::windowProc))
        return nullptr;
    return reinterpret_cast<CustomControl *>(GetWindowLong(hwnd, GWL_USERDATA));
}

LRESULT CustomControl::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CustomControl *control = nullptr;
    if (message == WM_NCCREATE) {
        control = static_cast<CustomControl *>(reinterpret_cast<CREATESTRUCT *>(lParam)->lpCreateParams);
        // From here on ofWindow finds the control. A message that comes before this one finds none
        // and gets the default handling.
        SetWindowLong(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(control));
        control->m_window = hwnd;
    } else {
        control = ofWindow(hwnd);
    }
    if (!control)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // A click the control posted to its own window comes back as the reflected notification.
    if (message == WM_COMMAND && LOWORD(lParam) == hwnd)
        message = CC_COMMAND;
    const LRESULT result = control->m_model.controlProc(control->handle(), hwnd, message, wParam, lParam);
    // This is the window's last message. The clean-up waits until the library's procedure has seen
    // it, so that the procedure can still read its strings.
    if (message == WM_NCDESTROY)
        control->windowDestroyed();
    return result;
}

// Without a window nothing is sent and the answer is 0, so a property stored before creation or
// after destruction causes no notification.
LRESULT CustomControl::callControlProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_window ? m_model.controlProc(handle(), m_window, message, wParam, lParam) : 0;
}

LRESULT CustomControl::defaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The host's own messages need nothing more; the rest is the parent class's.
    if (message >= CC_PROPERTY_CHANGED && message < CC_REFLECTED + 0x1000)
        return 0;
    return CallWindowProc(m_parentProc, hwnd, message, wParam, lParam);
}

// `index` is a position in the model's event list, not a standard number. If the list starts with
// 0xFFFE, index 0 is standard event 1, the double click. Other events, and positions past the end,
// raise no signal.
void CustomControl::fireEvent(int index)
{
    for (int i = 0; m_model.events[i]; ++i) {
        if (i != index)
            continue;
        const int number = standardEntry(m_model.events[i]);
        if (number == 0)
            emit clicked();
        else if (number == 1)
            emit doubleClicked();
        return;
    }
}

int CustomControl::indexOf(QStringView name) const
{
    for (int index = 0; m_model.properties[index]; ++index) {
        const int number = standardNumber(index);
        // The number must be tested first: a standard entry has no record to read a name from.
        const QString entry
            = number >= 0 ? nameOf(standardProperties, number) : Cp932::decode(m_model.properties[index]->name);
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

// `index` must lie within the model's list, since it is not checked here; -1 means the property is
// the library's own.
int CustomControl::standardNumber(int index) const
{
    return standardEntry(m_model.properties[index]);
}

bool CustomControl::isSaved(QStringView name) const
{
    const int index = indexOf(name);
    if (index < 0)
        return false;
    const int number = standardNumber(index);
    // Every standard property counts as saved except the window handle, which is only valid for
    // the running window. The library's own properties decide by their flag.
    return number >= 0 ? number != WindowHandle : bool(m_model.properties[index]->flags & PROP_SAVE);
}

void CustomControl::setPropertyValue(QStringView name, const QVariant &value)
{
    const int index = indexOf(name);
    if (index < 0)
        return;
    if (const int number = standardNumber(index); number >= 0) {
        setStandard(number, value);
        return;
    }
    switch (m_model.properties[index]->flags & 0xFF) {
    case PROP_TYPE_STRING: {
        // The string properties of the launch buttons are paths (Path, Wav): they must name the same file.
        const QByteArray text = HostText::encode(value.toString());
        // `text` need only last for this call, because setOwn copies it into a host string.
        setOwn(index, reinterpret_cast<intptr_t>(text.constData()));
        return;
    }
    case PROP_TYPE_BOOL:
        // True is stored as -1, all 16 bits set; propertyValue takes any value but 0 as true.
        setOwn(index, value.toBool() ? -1 : 0);
        return;
    default:
        setOwn(index, value.toInt());
        return;
    }
}

QVariant CustomControl::propertyValue(QStringView name) const
{
    const int index = indexOf(name);
    if (index < 0)
        return {};
    if (const int number = standardNumber(index); number >= 0)
        return standard(number);
    const PROPINFO &info = *m_model.properties[index];
    // Without this flag the instance data is not read, and the caller gets an invalid QVariant.
    if (!(info.flags & PROP_READ))
        return {};
    const unsigned char *slot = m_data.data() + info.dataOffset;
    if ((info.flags & 0xFF) == PROP_TYPE_STRING) {
        HLSTR string = 0;
        // The slot holds the string's number, not its text. Copying bytes also works where the
        // offset is not aligned for the type.
        std::memcpy(&string, slot, sizeof string);
        const char *text = m_host.stringText(string);
        return HostText::decode(text ? text : "");
    }
    int16_t value = 0;
    std::memcpy(&value, slot, sizeof value);
    if ((info.flags & 0xFF) == PROP_TYPE_BOOL)
        return value != 0;
    return int(value);
}

int CustomControl::setPropertyFromControl(int index, intptr_t value)
{
    const int number = standardNumber(index);
    if (number < 0)
        return setOwn(index, value);
    // For these the control passes a pointer to text; for the others the value itself is the
    // number.
    if (number == Caption || number == CtlName || number == FontName)
        return setStandard(number, HostText::decode(reinterpret_cast<const char *>(value)));
    return setStandard(number, static_cast<int>(value));
}

int CustomControl::propertyForControl(int index, intptr_t *value)
{
    const int number = standardNumber(index);
    // Strings are handed over as their number, here and for the library's own below. The control
    // gets the text with HOST_STRING_TEXT.
    if (number == Caption) {
        *value = m_caption;
        return HOST_OK;
    }
    if (number >= 0) {
        *value = standard(number).toInt();
        return HOST_OK;
    }
    const PROPINFO &info = *m_model.properties[index];
    const unsigned char *slot = m_data.data() + info.dataOffset;
    if ((info.flags & 0xFF) == PROP_TYPE_STRING) {
        HLSTR string = 0;
        std::memcpy(&string, slot, sizeof string);
        *value = string;
    } else {
        int16_t number16 = 0;
        std::memcpy(&number16, slot, sizeof number16);
        *value = number16;
    }
    return HOST_OK;
}

// Stores one of the library's own properties, for the form and the control alike. A refused value
// changes nothing and sends no notification.
int CustomControl::setOwn(int index, intptr_t value)
{
    const PROPINFO &info = *m_model.properties[index];
    if (!(info.flags & PROP_STORE))
        return HOST_ERROR_READ_ONLY;
    unsigned char *slot = m_data.data() + info.dataOffset;
    const DWORD type = info.flags & 0xFF;
    if (type == PROP_TYPE_STRING) {
        HLSTR previous = 0;
        std::memcpy(&previous, slot, sizeof previous);
        const auto *text = reinterpret_cast<const char *>(value);
        // Null and empty text are both stored as 0. The new string is made before the old one is
        // destroyed, because `value` may point into the old text.
        const HLSTR string = text && *text ? m_host.createString(QByteArray(text)) : 0;
        std::memcpy(slot, &string, sizeof string);
        if (previous)
            m_host.destroyString(previous);
    } else {
        // The upper limit is included: an enumMax of 2 admits 0, 1 and 2.
        if (type == PROP_TYPE_ENUM && (value < 0 || value > info.enumMax))
            return HOST_ERROR_INVALID_VALUE;
        const auto number = static_cast<int16_t>(value);
        std::memcpy(slot, &number, sizeof number);
    }
    // Sent after the store, so the procedure finds the new value in its data. It is sent even if
    // the value is the same as before.
    if (info.flags & PROP_NOTIFY)
        callControlProc(CC_PROPERTY_CHANGED, static_cast<WPARAM>(index), 0);
    return HOST_OK;
}

int CustomControl::setStandard(int number, const QVariant &value)
{
    const int twips = value.toInt();
    switch (number) {
    case WindowHandle:
        return HOST_ERROR_READ_ONLY;
    case CtlName:
        m_name = value.toString();
        return HOST_OK;
    case Caption: {
        const QByteArray text = HostText::encode(value.toString());
        const HLSTR previous = m_caption;
        m_caption = m_host.createString(text);
        m_host.destroyString(previous);
        SetWindowText(m_window, text.constData());
        return HOST_OK;
    }
    case Left:
    case Top: {
        // SetWindowPos takes both coordinates, so the one not being set is read back from the
        // widget. Size works the same way below.
        const int left = number == Left ? twips : standard(Left).toInt();
        const int top = number == Top ? twips : standard(Top).toInt();
        SetWindowPos(m_window, 0, Twips::toPixels(left), Twips::toPixels(top), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return HOST_OK;
    }
    case Width:
    case Height: {
        const int width = number == Width ? twips : standard(Width).toInt();
        const int height = number == Height ? twips : standard(Height).toInt();
        SetWindowPos(m_window, 0, 0, 0, Twips::toPixels(width), Twips::toPixels(height),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return HOST_OK;
    }
    case Enabled:
        EnableWindow(m_window, value.toBool());
        return HOST_OK;
    case Visible:
        ShowWindow(m_window, value.toBool() ? SW_SHOW : SW_HIDE);
        return HOST_OK;
    default:
        break;
    }
    // Properties without a case above are only remembered. Removing the old entry first keeps one
    // value per number.
    std::erase_if(m_standardValues, [number](const auto &entry) { return entry.first == number; });
    m_standardValues.emplace_back(number, value);
    // The six font properties have consecutive numbers, 13 to 18, so a range test covers them.
    if (number >= FontName && number <= FontSize)
        applyFont();
    return HOST_OK;
}

QVariant CustomControl::standard(int number) const
{
    // Position, size and visibility are read from the widget, so they follow changes made outside
    // setStandard. Without a widget the measures are 0.
    const QWidget *shown = widget();
    switch (number) {
    case CtlName:
        return m_name;
    case WindowHandle:
        return m_window;
    case Caption: {
        const char *text = m_host.stringText(m_caption);
        return HostText::decode(text ? text : "");
    }
    case Left:
        return shown ? Twips::fromPixels(shown->x()) : 0;
    case Top:
        return shown ? Twips::fromPixels(shown->y()) : 0;
    case Width:
        return shown ? Twips::fromPixels(shown->width()) : 0;
    case Height:
        return shown ? Twips::fromPixels(shown->height()) : 0;
    case Enabled:
        return bool(IsWindowEnabled(m_window));
    case Visible:
        // isHidden() tells whether the control itself was hidden, so one on a form that is not
        // shown yet still counts as visible.
        return shown && !shown->isHidden();
    default:
        for (const auto &[stored, value] : m_standardValues) {
            if (stored == number)
                return value;
        }
        return {};
    }
}

void CustomControl::applyFont()
{
    const QWidget *shown = widget();
    if (!shown)
        return;
    // Starts afresh from the parent's font each time and lays the stored values over it, so a
    // property that was never set follows the form.
    QFont font = shown->parentWidget() ? shown->parentWidget()->font() : shown->font();
    for (const auto &[number, value] : m_standardValues) {
        if (number == FontName)
            font.setFamilies({ value.toString() });
        else if (number == FontSize)
            font.setPointSizeF(value.toDouble());
        else if (number == FontBold)
            font.setBold(value.toBool());
        else if (number == FontItalic)
            font.setItalic(value.toBool());
        else if (number == FontStrike)
            font.setStrikeOut(value.toBool());
        else if (number == FontUnder)
            font.setUnderline(value.toBool());
    }
    const HFONT previous = m_font;
    m_font = WinHost::createFont(font);
    // The control is given the new font before the old one is deleted, so that it does not draw
    // with a deleted font.
    SendMessage(m_window, WM_SETFONT, m_font, TRUE);
    if (previous)
        DeleteObject(previous);
}

void CustomControl::windowDestroyed()
{
    for (int index = 0; m_model.properties[index]; ++index) {
        const PROPINFO *info = m_model.properties[index];
        // Only stored text properties hold strings made by setOwn. Standard entries are sorted out
        // first because they have no record.
        if (standardEntry(info) >= 0 || (info->flags & 0xFF) != PROP_TYPE_STRING || !(info->flags & PROP_STORE))
            continue;
        HLSTR string = 0;
        std::memcpy(&string, m_data.data() + info->dataOffset, sizeof string);
        if (string)
            m_host.destroyString(string);
        std::memset(m_data.data() + info->dataOffset, 0, sizeof string);
    }
    if (m_font)
        DeleteObject(m_font);
    m_font = 0;
    // Leaving 0 behind keeps the destructor from destroying the caption again.
    m_host.destroyString(std::exchange(m_caption, 0));
    // With the handle cleared, callControlProc sends nothing more and ControlHost drops the
    // control from its list.
    m_window = 0;
}

void CustomControl::openPropertyPopup(QStringView name)
{
    const int index = indexOf(name);
    if (index < 0)
        return;
    // The control's procedure makes the popup; an answer of 0 means it has none for this property.
    if (const auto popup = static_cast<HWND>(callControlProc(CC_POPUP_REQUEST, static_cast<WPARAM>(index), 0)))
        m_host.showPopup(popup);
}

void CustomControl::requestHelp(HelpItem kind, QStringView name)
{
    int index = -1;
    if (kind == HelpItem::Property) {
        index = indexOf(name);
    } else {
        for (int i = 0; m_model.events[i]; ++i) {
            // Events are matched by their standard names; a library's own event counts as having
            // an empty one.
            if (nameOf(standardEvents, standardEntry(m_model.events[i])).compare(name, Qt::CaseInsensitive) == 0)
                index = i;
        }
    }
    if (index < 0)
        return;
    // The kind goes in the low byte and the index above it: kind 1 with index 3 gives 0x301.
    callControlProc(CC_HELP, static_cast<WPARAM>(static_cast<int>(kind) | (index << 8)),
                    reinterpret_cast<LPARAM>(&m_model));
}
