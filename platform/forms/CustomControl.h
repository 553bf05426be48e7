#pragma once

#include "ControlInterface.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <vector>

class ControlHost;
class QWidget;

enum class HelpItem { Property = CC_HELP_PROPERTY, Event = CC_HELP_EVENT };

// One instance of a custom control on a form: its window, its instance data and the properties the host keeps
// for it. Properties are addressed by name, as in the form; Click and DblClick of the control arrive as signals,
// delivered while the control's library waits for them.
class CustomControl : public QObject {
    Q_OBJECT
public:
    CustomControl(ControlHost &host, const MODEL &model, WNDPROC parentProc, HINSTANCE instance, QString name);
    ~CustomControl() override;

    QWidget *widget() const;
    HWND window() const { return m_window; }
    HCTL handle() { return reinterpret_cast<HCTL>(this); }
    static CustomControl *fromHandle(HCTL control) { return reinterpret_cast<CustomControl *>(control); }
    static CustomControl *ofWindow(HWND hwnd);
    const MODEL &model() const { return m_model; }

    // Unknown names and values a property refuses are ignored. Strings are text, booleans bool, sizes in twips.
    void setPropertyValue(QStringView name, const QVariant &value);
    QVariant propertyValue(QStringView name) const;
    // True for properties a form may hold: the standard ones and the control's own with the save flag.
    bool isSaved(QStringView name) const;

    // The design environment: the "..." button of a property, and help on a property or event.
    void openPropertyPopup(QStringView name);
    void requestHelp(HelpItem kind, QStringView name);

    // The host operations on this control.
    void *instanceData() { return m_data.data(); }
    LRESULT defaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void fireEvent(int index);
    int setPropertyFromControl(int index, intptr_t value);
    int propertyForControl(int index, intptr_t *value);

    LRESULT callControlProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The window's procedure, which hands every message to the control procedure.
    static LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

signals:
    void clicked();
    void doubleClicked();

private:
    int indexOf(QStringView name) const;
    int standardNumber(int index) const; // -1 for the control's own properties
    int setStandard(int number, const QVariant &value);
    QVariant standard(int number) const;
    int setOwn(int index, intptr_t value);
    void windowCreated(HWND hwnd);
    void windowDestroyed();
    void applyFont();

    ControlHost &m_host;
    const MODEL &m_model;
    WNDPROC m_parentProc;
    HINSTANCE m_instance;
    QString m_name;
    std::vector<unsigned char> m_data;
    HWND m_window = 0;
    HLSTR m_caption = 0;
    HFONT m_font = 0;
    std::vector<std::pair<int, QVariant>> m_standardValues;

    friend class ControlHost;
};
