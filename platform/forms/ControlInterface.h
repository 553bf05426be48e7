#pragma once

/* The custom-control interface, version 2.00: the records a control library shares with the control host, the
 * host's operations (reached by number through CallHost of the Windows layer) and the host's own messages. */

#include "platform/win/tavisuwin.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A control instance, owned by the host. */
typedef struct tagCONTROL *HCTL;
/* A host string: text owned by the host, addressed by number. 0 is no string. */
typedef uint32_t HLSTR;

typedef LRESULT (*CTLPROC)(HCTL control, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* Property flag word: the low byte is the data type. */
#define PROP_TYPE_STRING 0x01
#define PROP_TYPE_BOOL 0x04
#define PROP_TYPE_ENUM 0x06
#define PROP_STORE 0x00000200u /* the host stores a new value straight into the instance data */
#define PROP_NOTIFY 0x00000400u /* then sends CC_PROPERTY_CHANGED */
#define PROP_READ 0x00002000u /* the host reads the value straight from the instance data */
#define PROP_SAVE 0x00010000u /* the value is saved with the form */

typedef struct tagPROPINFO {
    LPCSTR name;
    DWORD flags;
    WORD dataOffset;
    LONG defaultValue;
    LPCSTR enumTexts; /* "first\0second\0…\0\0" for enumerations */
    BYTE enumMax;
} PROPINFO;

/* Entries of the property and event lists are records, or a standard one of the host entered as 0xFFFF − n:
 * an entry from STANDARD_ENTRY_MIN to 0xFFFF is a standard one. */
typedef const PROPINFO *PPROPINFO;
typedef const void *PEVENTINFO;
#define STANDARD_ENTRY_MIN 0xF000u
#define STANDARD_ENTRY_MAX 0xFFFFu

#define MODEL_FOCUS 0x00000002u /* the control can take the input focus */

typedef struct tagMODEL {
    WORD version;
    DWORD flags;
    CTLPROC controlProc;
    UINT classStyle;
    DWORD windowStyle;
    WORD instanceDataSize;
    WORD paletteBitmap;
    LPCSTR defaultName;
    LPCSTR className;
    LPCSTR parentClassName;
    const PPROPINFO *properties; /* ends with a null entry */
    const PEVENTINFO *events; /* ends with a null entry */
    BYTE defaultProperty;
    BYTE defaultEvent;
    BYTE valueProperty; /* 0xFF: none */
} MODEL;

typedef struct tagMODELINFO {
    WORD version;
    const MODEL *const *models; /* ends with a null entry */
} MODELINFO;

/* The library's entry points, found by name. */
typedef BOOL (*INITCCPROC)(UINT version, BOOL runtime);
typedef void (*TERMCCPROC)(void);
typedef const MODELINFO *(*GETMODELINFOPROC)(UINT version);
typedef int (*WEPPROC)(int);

/* Host operations, by number. */
#define HOST_REGISTER_MODEL 0 /* (instance, MODEL*) -> success */
#define HOST_INSTANCE_DATA 1 /* (control) -> pointer to the instance data */
#define HOST_DEFAULT_PROC 2 /* (control, hwnd, message, wParam, lParam) -> result */
#define HOST_FIRE_EVENT 3 /* (control, event index, parameters) */
#define HOST_SET_PROPERTY 4 /* (control, property index, value: text pointer for strings) -> error code */
#define HOST_GET_PROPERTY 5 /* (control, property index, place for the value) -> error code */
#define HOST_CREATE_STRING 6 /* (control, text) -> HLSTR */
#define HOST_DESTROY_STRING 7 /* (HLSTR) */
#define HOST_STRING_TEXT 8 /* (HLSTR) -> text pointer, valid until the string changes */
#define HOST_MODE 18 /* () -> HOST_MODE_DESIGN or HOST_MODE_RUN */
#define HOST_MODAL_DIALOG 39 /* (instance, template name, DLGPROC, parameter) -> dialog result */

#define HOST_MODE_DESIGN 1
#define HOST_MODE_RUN 2

/* Messages the host sends to a control procedure. */
#define CC_PROPERTY_CHANGED 0x1005 /* wParam: property index */
#define CC_POPUP_REQUEST 0x1009 /* wParam: property index; answer: popup window or 0 */
#define CC_HELP 0x1022 /* wParam: low byte 1 property / 2 event, high byte index; lParam: MODEL* */
#define CC_REFLECTED 0x2000 /* added to a message the parent received for the control */
#define CC_DRAWITEM (CC_REFLECTED + WM_DRAWITEM)
#define CC_MEASUREITEM (CC_REFLECTED + WM_MEASUREITEM)
#define CC_COMMAND (CC_REFLECTED + WM_COMMAND)

#define CC_HELP_PROPERTY 1
#define CC_HELP_EVENT 2

/* Error codes of the host. */
#define HOST_OK 0
#define HOST_ERROR_OUT_OF_MEMORY 7
#define HOST_ERROR_INVALID_VALUE 380
#define HOST_ERROR_READ_ONLY 383

#ifdef __cplusplus
}
#endif
