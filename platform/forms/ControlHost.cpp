/*
 * Runs custom controls from loaded libraries on the forms of a Qt program. The constructor
 * installs dispatch as the entry through which a library calls back, so it is in place before
 * loadLibrary runs a library's initialisation. The models registered through it are what
 * createControl later searches to make a window on a form. Notifications the form's window
 * receives from those windows return to the controls through formProc. The last release of a
 * library undoes this in order: its controls, its window classes, then the library itself.
 */
#include "ControlHost.h"

#include "CustomControl.h"

#include "platform/text/HostText.h"
#include "platform/win/WinHost.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QWidget>

#include <algorithm>

namespace {

constexpr UINT interfaceVersion = 0x0200;

intptr_t pointer(const void *value)
{
    return reinterpret_cast<intptr_t>(value);
}

template<class T> T as(intptr_t value)
{
    return reinterpret_cast<T>(value);
}

// The form's window reflects what its children's owner-drawn buttons tell it back to the control they came from.
LRESULT formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND child = 0;
    switch (message) {
    case WM_COMMAND:
        child = LOWORD(lParam);
        break;
    case WM_DRAWITEM:
        child = as<const DRAWITEMSTRUCT *>(lParam)->hwndItem;
        break;
    case WM_MEASUREITEM:
        // This message carries only the child's id, not its window, so the child is looked up by
        // the id createControl gave it.
        child = GetDlgItem(hwnd, static_cast<int>(as<const MEASUREITEMSTRUCT *>(lParam)->CtlID));
        break;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // The offset keeps a reflected message apart from the control's own: WM_COMMAND, 0x0111,
    // arrives as 0x2111. A child that is not a custom control gets the default handling.
    CustomControl *control = CustomControl::ofWindow(child);
    return control ? control->callControlProc(CC_REFLECTED + message, wParam, lParam)
                   : DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

// One loaded library. `uses` counts loadLibrary calls not yet matched by a release, and `instance`
// stays 0 until one of the library's models is found among the registered ones.
struct ControlHost::Library {
    QString path;
    std::unique_ptr<QLibrary> library;
    int uses = 0;
    HINSTANCE instance = 0;
    TERMCCPROC terminate = nullptr;
    WEPPROC exit = nullptr;
};

ControlHost::ControlHost(Platform &platform, HostMode mode, const QString &screenSaverStarter)
    : m_mode(mode)
{
    WinHost::attach(platform, screenSaverStarter);
    SetHostEntry(&ControlHost::dispatch, this);
}

ControlHost::~ControlHost()
{
    for (const HWND popup : m_endedPopups)
        DestroyWindow(popup);
    // Each call ends one use, so a library with three uses takes three passes before it leaves the
    // list.
    while (!m_libraries.empty())
        releaseLibrary(m_libraries.back()->path);
    for (const RegisteredModel &registered : m_models)
        UnregisterClass(registered.model->className, registered.instance);
    for (const auto &[form, hwnd] : m_forms)
        DestroyWindow(hwnd);
    SetHostEntry(nullptr, nullptr);
    WinHost::detach();
}

bool ControlHost::loadLibrary(const QString &path)
{
    auto found = std::find_if(m_libraries.begin(), m_libraries.end(),
                              [&](const std::unique_ptr<Library> &library) { return library->path == path; });
    Library *library = found == m_libraries.end() ? nullptr : found->get();
    if (!library) {
        auto loaded = std::make_unique<Library>();
        loaded->path = path;
        loaded->library = std::make_unique<QLibrary>(path);
        if (!loaded->library->load())
            return false;
        loaded->terminate = reinterpret_cast<TERMCCPROC>(loaded->library->resolve("VBTERMCC"));
        loaded->exit = reinterpret_cast<WEPPROC>(loaded->library->resolve("WEP"));
        m_libraries.push_back(std::move(loaded));
        library = m_libraries.back().get();
    }
    const auto initialise = reinterpret_cast<INITCCPROC>(library->library->resolve("VBINITCC"));
    const auto modelInfo = reinterpret_cast<GETMODELINFOPROC>(library->library->resolve("VBGETMODELINFO"));
    // The use is counted by the library even when it refuses, so it is ended like any other.
    const bool accepted = initialise && modelInfo && initialise(interfaceVersion, m_mode == HostMode::Run);
    ++library->uses;
    const MODELINFO *info = modelInfo ? modelInfo(interfaceVersion) : nullptr;
    // Loading does not tell the library's instance handle. It is found by matching the models the
    // library offers with the registered ones, which hold the handle given at registration.
    // releaseLibrary needs it to pick out this library's controls and classes.
    for (const RegisteredModel &registered : m_models) {
        for (const MODEL *const *offered = info ? info->models : nullptr; offered && *offered; ++offered) {
            if (registered.model == *offered)
                library->instance = registered.instance;
        }
    }
    if (!accepted)
        releaseLibrary(path);
    return accepted;
}

// Every use is ended with the library's terminate call, but only the last one tears the library
// down. With three uses, two releases lower the count to 1 and the third unloads. An unknown path
// is ignored.
void ControlHost::releaseLibrary(const QString &path)
{
    const auto found = std::find_if(m_libraries.begin(), m_libraries.end(),
                                    [&](const std::unique_ptr<Library> &library) { return library->path == path; });
    if (found == m_libraries.end())
        return;
    Library &library = **found;
    if (library.uses > 1) {
        --library.uses;
        if (library.terminate)
            library.terminate();
        return;
    }
    // The control procedures lie in the library, so the windows must be gone before it is
    // terminated and unloaded.
    destroyControlsOf(library.instance);
    if (library.terminate)
        library.terminate();
    if (library.exit)
        library.exit(0);
    // The models are the library's own records, reached by pointer. Their class names must be
    // read, and the entries dropped, before the unload.
    std::erase_if(m_models, [&](const RegisteredModel &m) {
        if (m.instance != library.instance)
            return false;
        UnregisterClass(m.model->className, m.instance);
        return true;
    });
    library.library->unload();
    m_libraries.erase(found);
}

void ControlHost::destroyControlsOf(HINSTANCE instance)
{
    // Destroying a window can delete its control, since a control belongs to its widget. The
    // QPointer entries then turn null instead of dangling, and the list itself is only shortened
    // after the loop.
    for (const QPointer<CustomControl> &control : m_controls) {
        if (control && control->m_instance == instance && control->window())
            DestroyWindow(control->window());
    }
    std::erase_if(m_controls, [](const QPointer<CustomControl> &control) { return !control || !control->window(); });
}

CustomControl *ControlHost::createControl(const QString &className, QWidget *form, const QString &name,
                                          const FormData &saved)
{
    const auto found = std::find_if(m_models.begin(), m_models.end(), [&](const RegisteredModel &registered) {
        return QString::fromLatin1(registered.model->className).compare(className, Qt::CaseInsensitive) == 0;
    });
    if (found == m_models.end() || !form)
        return nullptr;
    const MODEL &model = *found->model;
    auto *control = new CustomControl(*this, model, found->parentProc, found->instance, name);
    const QByteArray caption = HostText::encode(name);
    // The caption exists before the window does, so a control procedure that asks for it during
    // creation gets the name.
    control->m_caption = createString(caption);
    // The control is passed as the creation parameter, from which CustomControl::windowProc ties
    // it to the window. The id is new for each control, so that formProc can tell children apart
    // by it.
    const DWORD style = model.windowStyle | WS_CHILD | WS_VISIBLE | (model.flags & MODEL_FOCUS ? WS_TABSTOP : 0);
    const HWND hwnd = CreateWindow(model.className, caption.constData(), style, 0, 0, 40, 40, formWindow(form),
                                   static_cast<HMENU>(m_nextId++), found->instance, control);
    if (!hwnd) {
        delete control;
        return nullptr;
    }
    // From here on the widget owns the control and deletes it; m_controls only observes it.
    control->setParent(WinHost::widget(hwnd));
    // Gives the control its form's font even when no font property was saved.
    control->applyFont();
    for (const PropertySetting &setting : saved) {
        // Names the model lacks, and properties that are not saved with a form, are skipped
        // without an error.
        if (control->isSaved(setting.name))
            control->setPropertyValue(setting.name, setting.value);
    }
    m_controls.push_back(control);
    return control;
}

const MODEL *ControlHost::model(const QString &className) const
{
    for (const RegisteredModel &registered : m_models) {
        if (QString::fromLatin1(registered.model->className).compare(className, Qt::CaseInsensitive) == 0)
            return registered.model;
    }
    return nullptr;
}

// Attaches a window to the form at first use and reuses it while it still exists. A handle that
// has gone stale is replaced.
HWND ControlHost::formWindow(QWidget *form)
{
    const auto found = m_forms.find(form);
    if (found != m_forms.end() && IsWindow(found->second))
        return found->second;
    const HWND hwnd = WinHost::attachWidget(form, formProc);
    m_forms[form] = hwnd;
    // The map is keyed by address, so the entry must go with the form: a later form at the same
    // address would otherwise find the old handle.
    QObject::connect(form, &QObject::destroyed, &m_guard, [this, form] { m_forms.erase(form); });
    return hwnd;
}

// Records a model and registers its window class. A model made for a newer interface is refused:
// 0x0200 passes, 0x0201 does not.
BOOL ControlHost::registerModel(HINSTANCE instance, const MODEL *model)
{
    if (!model || model->version > interfaceVersion)
        return FALSE;
    for (const RegisteredModel &registered : m_models) {
        // Registering the same record again succeeds without a second window class, as when a
        // library is initialised for another use.
        if (registered.model == model)
            return TRUE;
    }
    WNDCLASS parent {};
    if (!GetClassInfo(0, model->parentClassName, &parent))
        return FALSE;
    WNDCLASS controlClass {};
    // The control's window class is its parent class made over: the parent's double clicks, the model's style.
    controlClass.style = model->classStyle | (parent.style & CS_DBLCLKS);
    controlClass.lpfnWndProc = &CustomControl::windowProc;
    controlClass.hInstance = instance;
    controlClass.lpszClassName = model->className;
    if (!RegisterClass(&controlClass))
        return FALSE;
    // The parent class's procedure is kept because the new class replaces it;
    // CustomControl::defaultProc hands messages on to it.
    m_models.push_back({ instance, model, parent.lpfnWndProc });
    return TRUE;
}

// Numbers count up from 1, which leaves 0 free to mean no string, and a destroyed string's number
// is not handed out again by the next call.
HLSTR ControlHost::createString(const QByteArray &text)
{
    const HLSTR string = m_nextString++;
    m_strings[string] = text;
    return string;
}

void ControlHost::destroyString(HLSTR string)
{
    m_strings.erase(string);
}

// The pointer leads into the map's entry. Adding or destroying other strings does not move it;
// destroying this one ends it. An unknown number gives null.
const char *ControlHost::stringText(HLSTR string) const
{
    const auto found = m_strings.find(string);
    return found == m_strings.end() ? nullptr : found->second.constData();
}

int ControlHost::modalDialog(HINSTANCE instance, LPCSTR templateName, DLGPROC proc, LPARAM parameter)
{
    const int result = DialogBoxParam(instance, templateName, 0, proc, parameter);
    // Taking the popup out of m_popup makes sure that a later dialog does not end it a second
    // time.
    if (const HWND popup = std::exchange(m_popup, 0)) {
        // The popup's own handler is still running: it goes once that has returned.
        m_endedPopups.push_back(popup);
        // Queued on m_guard, so the call is dropped if the host goes first; the destructor then
        // destroys the popup from m_endedPopups.
        QMetaObject::invokeMethod(
            &m_guard,
            [this, popup] {
                std::erase(m_endedPopups, popup);
                DestroyWindow(popup);
            },
            Qt::QueuedConnection);
    }
    return result;
}

void ControlHost::showPopup(HWND popup)
{
    // Set before showing, so that a dialog opened while the popup is being shown already finds it.
    m_popup = popup;
    ShowWindow(popup, SW_SHOW);
}

intptr_t ControlHost::dispatch(void *context, UINT operation, intptr_t a, intptr_t b, intptr_t c, intptr_t d,
                               intptr_t e)
{
    auto &host = *static_cast<ControlHost *>(context);
    // This is only a cast. For some operations `a` is an instance or a string number, and their
    // cases must not touch `control`.
    CustomControl *control = CustomControl::fromHandle(as<HCTL>(a));
    switch (operation) {
    case HOST_REGISTER_MODEL:
        return host.registerModel(static_cast<HINSTANCE>(a), as<const MODEL *>(b));
    case HOST_INSTANCE_DATA:
        return pointer(control->instanceData());
    case HOST_DEFAULT_PROC:
        return control->defaultProc(static_cast<HWND>(b), static_cast<UINT>(c), static_cast<WPARAM>(d), e);
    case HOST_FIRE_EVENT:
        control->fireEvent(static_cast<int>(b));
        return HOST_OK;
    case HOST_SET_PROPERTY:
        return control->setPropertyFromControl(static_cast<int>(b), c);
    case HOST_GET_PROPERTY:
        return control->propertyForControl(static_cast<int>(b), as<intptr_t *>(c));
    case HOST_CREATE_STRING:
        return host.createString(QByteArray(as<const char *>(b)));
    case HOST_DESTROY_STRING:
        host.destroyString(static_cast<HLSTR>(a));
        return HOST_OK;
    case HOST_STRING_TEXT:
        return pointer(host.stringText(static_cast<HLSTR>(a)));
    case HOST_MODE:
        return host.m_mode == HostMode::Run ? HOST_MODE_RUN : HOST_MODE_DESIGN;
    case HOST_MODAL_DIALOG:
        return host.modalDialog(static_cast<HINSTANCE>(a), as<LPCSTR>(b), as<DLGPROC>(c), d);
    default:
        return 0;
    }
}
