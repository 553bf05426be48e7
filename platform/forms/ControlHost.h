#pragma once

#include "ControlInterface.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

class CustomControl;
class QLibrary;
class QWidget;
struct Platform;

// A running program uses its controls; the design environment lays them out and offers their design-time parts.
enum class HostMode { Design, Run };

// A property value a form holds for one of its controls, applied once the control's window exists.
struct PropertySetting {
    QString name;
    QVariant value;
};
using FormData = std::vector<PropertySetting>;

// The host of custom controls: loads their libraries at run time, registers their models, makes the control
// instances and answers the operations the libraries call through the Windows layer's dispatch entry.
class ControlHost {
public:
    // The layer's sounds, programs, message boxes, cursor and screen go through `platform`; the screen saver
    // named in a new "system.ini" is `screenSaverStarter`.
    ControlHost(Platform &platform, HostMode mode, const QString &screenSaverStarter);
    ~ControlHost();
    ControlHost(const ControlHost &) = delete;
    ControlHost &operator=(const ControlHost &) = delete;

    HostMode mode() const { return m_mode; }

    // Loads the library if needed and begins one use of it. False when it cannot be loaded or refuses the use.
    bool loadLibrary(const QString &path);
    // Ends one use; after the last one the library's controls are gone and the library is unloaded.
    void releaseLibrary(const QString &path);

    // A control of a registered class on `form`, with the form's saved values applied after its window exists;
    // nullptr for a class no loaded library offers. The control lives as long as its widget.
    CustomControl *createControl(const QString &className, QWidget *form, const QString &name,
                                 const FormData &saved = {});

    const MODEL *model(const QString &className) const;

    // The host operations.
    BOOL registerModel(HINSTANCE instance, const MODEL *model);
    HLSTR createString(const QByteArray &text);
    void destroyString(HLSTR string);
    const char *stringText(HLSTR string) const;
    int modalDialog(HINSTANCE instance, LPCSTR templateName, DLGPROC proc, LPARAM parameter);
    // The design environment shows a property's popup until its modal dialog has ended.
    void showPopup(HWND popup);

private:
    struct Library;
    struct RegisteredModel {
        HINSTANCE instance;
        const MODEL *model;
        WNDPROC parentProc;
    };

    static intptr_t dispatch(void *context, UINT operation, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e);
    HWND formWindow(QWidget *form);
    void destroyControlsOf(HINSTANCE instance);

    QObject m_guard; // ends the host's connections with it
    HostMode m_mode;
    std::vector<std::unique_ptr<Library>> m_libraries;
    std::vector<RegisteredModel> m_models;
    std::vector<QPointer<CustomControl>> m_controls;
    std::map<QWidget *, HWND> m_forms;
    std::map<HLSTR, QByteArray> m_strings;
    HLSTR m_nextString = 1;
    UINT m_nextId = 1;
    HWND m_popup = 0;
    // Popups whose dialog has ended, destroyed once their own handler has returned, and before their library goes.
    std::vector<HWND> m_endedPopups;
};
