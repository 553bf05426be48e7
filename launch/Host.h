/*
 * Typed inline functions pack handles, pointers and indexes into the integer arguments of call()
 * and cast its result back to the type the caller needs. Arguments an operation does not use go
 * out as zero. Strings come back from the host as HLSTR handles, which text() turns into readable
 * bytes, while setText and createString hand over a plain char pointer.
 */
#pragma once

// The host's operations, reached through its one dispatch entry by number.
#include "Launch.h"

namespace Host {

inline intptr_t call(UINT operation, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0, intptr_t e = 0)
{
    return CallHost(operation, a, b, c, d, e);
}

inline intptr_t handle(HCTL control)
{
    return reinterpret_cast<intptr_t>(control);
}

inline BOOL registerModel(HINSTANCE instance, const MODEL &model)
{
    return static_cast<BOOL>(call(HOST_REGISTER_MODEL, instance, reinterpret_cast<intptr_t>(&model)));
}

// The reference goes straight to the host's block for this control, so assigning to a field
// changes the button itself. The returned address is not checked, so the control must be a live
// one.
inline LaunchData &data(HCTL control)
{
    return *reinterpret_cast<LaunchData *>(call(HOST_INSTANCE_DATA, handle(control)));
}

inline LRESULT defaultProc(HCTL control, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return call(HOST_DEFAULT_PROC, handle(control), hwnd, message, static_cast<intptr_t>(wParam), lParam);
}

inline void fireEvent(HCTL control, EventIndex event)
{
    call(HOST_FIRE_EVENT, handle(control), event, 0);
}

inline void setProperty(HCTL control, PropertyIndex index, intptr_t value)
{
    call(HOST_SET_PROPERTY, handle(control), index, value);
}

inline void setText(HCTL control, PropertyIndex index, const char *text)
{
    setProperty(control, index, reinterpret_cast<intptr_t>(text));
}

inline HLSTR stringProperty(HCTL control, PropertyIndex index)
{
    // The host writes its answer through this variable's address. Starting at 0 means that an
    // unwritten answer reads as no string, for which text() gives nullptr.
    intptr_t value = 0;
    call(HOST_GET_PROPERTY, handle(control), index, reinterpret_cast<intptr_t>(&value));
    return static_cast<HLSTR>(value);
}

inline HLSTR createString(HCTL control, const char *text)
{
    return static_cast<HLSTR>(call(HOST_CREATE_STRING, handle(control), reinterpret_cast<intptr_t>(text)));
}

inline void destroyString(HLSTR string)
{
    call(HOST_DESTROY_STRING, string);
}

// The text of a host string; nullptr for no string.
inline const char *text(HLSTR string)
{
    return string ? reinterpret_cast<const char *>(call(HOST_STRING_TEXT, string)) : nullptr;
}

// Every mode other than HOST_MODE_RUN counts as not running.
inline bool running()
{
    return call(HOST_MODE) == HOST_MODE_RUN;
}

inline int modalDialog(HINSTANCE instance, const char *templateName, DLGPROC proc, LPARAM parameter)
{
    return static_cast<int>(call(HOST_MODAL_DIALOG, instance, reinterpret_cast<intptr_t>(templateName),
                                 reinterpret_cast<intptr_t>(proc), parameter));
}

} // namespace Host
