// The outside world as the layer's callers see it: profile files, programs, sounds, message boxes, help, dropped
// files, memory, the cursor and the screen. Everything goes through the program's ports.
#include "DesktopEntries.h"
#include "Objects.h"

#include "platform/ports/AtomicFileSaver.h"
#include "platform/ports/Platform.h"
#include "platform/profile/Profile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>

namespace winlayer {
namespace {

// The control host's callback with the context it wants back. SetHostEntry stores the pair, and
// CallHost passes `context` as the first argument of each call.
struct HostEntry {
    HOSTENTRY entry = nullptr;
    void *context = nullptr;
};

// A function-local static is built on first use, so SetHostEntry works however early it is called.
HostEntry &hostEntry()
{
    static HostEntry current;
    return current;
}

// Null while no ports are attached, so each caller checks it first and returns its failure value
// or falls back to Qt.
Platform *platform()
{
    return services().platform;
}

// Copies at most size - 1 bytes and always ends them with a NUL: 10 bytes into a buffer of size 4
// give 3 bytes, the NUL and the result 3. A null buffer or a size below 1 writes nothing and
// returns 0.
int copyOut(const QByteArray &bytes, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const int count = std::min(size - 1, static_cast<int>(bytes.size()));
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}

// The quotes keep a path with blanks together as one program when the line is split later.
QString quotedWhenBlank(const QString &path)
{
    return path.contains(u' ') ? u'"' + path + u'"' : path;
}

// The first reader of "system.ini" finds it made, with the screen saver naming Tavisu's starter.
void prepareSystemIni(const QString &path)
{
    // An existing file is left alone, and a "system.ini" in another folder is not touched. The
    // name matches in any case, but the folder must match exactly.
    if (QFileInfo(path).fileName().compare(u"system.ini", Qt::CaseInsensitive) != 0
        || QFileInfo(path).absolutePath() != windowsDirectory() || QFileInfo::exists(path)
        || services().screenSaverStarter.isEmpty())
        return;
    // On first use the config folder may not exist yet, and the file is written inside it.
    QDir().mkpath(windowsDirectory());
    AtomicFileSaver saver;
    Profile::write(saver, path, QStringLiteral("boot"), QStringLiteral("SCRNSAVE.EXE"),
                   quotedWhenBlank(services().screenSaverStarter));
}

} // namespace

QString windowsDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tavisu");
}

} // namespace winlayer

using namespace winlayer;

extern "C" {

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size, LPCSTR fileName)
{
    // Without a section or key the buffer stays untouched, and not even the default is copied.
    if (!section || !key)
        return 0;
    QString path = decode(fileName);
    // Only a bare name moves to the config folder: "system.ini" does, "sub/a.ini" is used as
    // given.
    if (!path.contains(u'/'))
        path = windowsDirectory() + u'/' + path;
    // Must come before the read, or the first query for the screen saver would miss the entry.
    prepareSystemIni(path);
    const QString value = Profile::readString(path, decode(section), decode(key), decode(defaultValue), size);
    return copyOut(encodePath(value), buffer, size);
}

// Returns 33 when the shell starts the program, above the 31 that callers test against, 2 when it
// does not, and 0 without ports.
UINT WinExec(LPCSTR commandLine, UINT)
{
    if (!platform())
        return 0;
    QString line = decode(commandLine);
    // The program as the Shell will split the line.
    const QString program = QProcess::splitCommand(line).value(0);
    // A desktop entry cannot be run itself, so its Exec line replaces the whole line, including
    // arguments given after the entry's path.
    if (isDesktopEntryFile(program)) {
        const std::optional<DesktopEntry> entry = readDesktopEntry(program);
        if (!entry || entry->exec.isEmpty())
            return 2;
        line = commandLineOf(*entry);
    }
    return platform()->shell->run(line) ? 33 : 2;
}

BOOL sndPlaySound(LPCSTR fileName, UINT flags)
{
    if (!platform())
        return FALSE;
    if (!fileName)
        return FALSE;
    // SND_SYNC is 0, so synchronous play is simply the absence of SND_ASYNC.
    return platform()->sound->play(decode(fileName), flags & SND_ASYNC ? Playback::Async : Playback::Sync,
                                   flags & SND_NODEFAULT ? MissingFile::Silent : MissingFile::PlayDefault);
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    if (!platform())
        return 0;
    const WindowObject *object = windowObject(owner);
    // An unknown owner, or one whose widget is already deleted, gives a message box without a
    // parent.
    QWidget *parent = object ? object->widget.data() : nullptr;
    return static_cast<int>(platform()->dialogs->messageBox(parent, decode(text), style, decode(caption)));
}

BOOL WinHelp(HWND, LPCSTR helpFile, UINT, DWORD)
{
    if (!platform())
        return FALSE;
    const QString name = decode(helpFile);
    // The program's own directory comes first, so its help file wins over one of the same name in
    // the config folder. An absolute name passes through filePath unchanged.
    for (const QString &directory : { QCoreApplication::applicationDirPath(), windowsDirectory() }) {
        const QString path = QDir(directory).filePath(name);
        if (QFileInfo(path).isFile())
            return platform()->shell->open(path);
    }
    return FALSE;
}

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    WindowObject *object = windowObject(hwnd);
    if (!object)
        return;
    // Both settings are needed: setAcceptDrops makes Qt deliver drag events, and the window widget
    // checks `acceptFiles` before it takes them.
    object->acceptFiles = accept;
    if (object->widget)
        object->widget->setAcceptDrops(accept);
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size)
{
    const DropObject *object = handles().find<DropObject>(drop);
    if (!object)
        return 0;
    // Must precede the range check, which would reject this index and return 0.
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(object->files.size());
    if (index >= object->files.size())
        return 0;
    const QByteArray &file = object->files[index];
    // Callers add one for the NUL: "a.txt" gives 5 and needs a buffer of 6.
    if (!buffer)
        return static_cast<UINT>(file.size());
    return static_cast<UINT>(copyOut(file, buffer, static_cast<int>(size)));
}

void DragFinish(HDROP drop)
{
    // The type check keeps a handle of another kind from being removed here.
    if (handles().find<DropObject>(drop))
        handles().remove(drop);
}

// The flags are ignored: every block is zero-filled, with or without GMEM_ZEROINIT.
HGLOBAL GlobalAlloc(UINT, DWORD bytes)
{
    auto memory = std::make_unique<MemoryObject>();
    try {
        // At least one byte, so that GlobalLock has a non-null address to give even for a request
        // of 0.
        memory->bytes.assign(std::max<DWORD>(bytes, 1), '\0');
    } catch (const std::bad_alloc &) {
        return 0;
    }
    return handles().add(std::move(memory));
}

// No lock count is kept. The address comes straight from the object's storage and ends with
// GlobalFree, not with GlobalUnlock.
void *GlobalLock(HGLOBAL memory)
{
    MemoryObject *object = handles().find<MemoryObject>(memory);
    return object ? object->bytes.data() : nullptr;
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    return handles().find<MemoryObject>(memory) != nullptr;
}

// Success is 0; a handle that is not a memory block comes back unchanged.
HGLOBAL GlobalFree(HGLOBAL memory)
{
    if (!handles().find<MemoryObject>(memory))
        return memory;
    handles().remove(memory);
    return 0;
}

BOOL GetCursorPos(POINT *point)
{
    const QPoint position = platform() ? platform()->probe->cursorPosition() : QCursor::pos();
    *point = POINT { position.x(), position.y() };
    return TRUE;
}

int GetSystemMetrics(int index)
{
    QSize screen = platform() ? platform()->probe->screenSize() : QSize();
    // Without ports, or when they report an empty size, Qt's primary screen answers.
    if (screen.isEmpty() && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->size();
    switch (index) {
    case SM_CXSCREEN:
        return screen.width();
    case SM_CYSCREEN:
        return screen.height();
    default:
        return 0;
    }
}

COLORREF GetSysColor(int index)
{
    // The desktop's own colours stand for the system colours.
    const QPalette palette = QApplication::palette();
    switch (index) {
    case COLOR_WINDOW:
        return colourRef(palette.base().color());
    case COLOR_BTNFACE:
        return colourRef(palette.button().color());
    case COLOR_BTNSHADOW:
        return colourRef(palette.dark().color());
    case COLOR_BTNTEXT:
        return colourRef(palette.buttonText().color());
    case COLOR_BTNHIGHLIGHT:
        return colourRef(palette.light().color());
    default:
        return 0;
    }
}

void OffsetRect(RECT *rect, int dx, int dy)
{
    *rect = RECT { rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy };
}

// Each side moves, so the width grows by twice dx: left 10, right 20 with dx 2 become 8 and 22.
// Negative values shrink the rectangle.
void InflateRect(RECT *rect, int dx, int dy)
{
    *rect = RECT { rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy };
}

BOOL IntersectRect(RECT *result, const RECT *a, const RECT *b)
{
    *result = RECT { std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                     std::min(a->bottom, b->bottom) };
    // Rectangles that only touch do not intersect: 0 to 10 and 10 to 20 give left 10 and right 10,
    // so the result is zeroed.
    if (result->left >= result->right || result->top >= result->bottom) {
        *result = RECT {};
        return FALSE;
    }
    return TRUE;
}

// The right and bottom edges lie outside: with left 0 and right 10, x = 9 is in and x = 10 is not.
BOOL PtInRect(const RECT *rect, POINT point)
{
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

// Replaces the previous entry; a null one makes CallHost return 0 from then on.
void SetHostEntry(HOSTENTRY entry, void *context)
{
    hostEntry() = HostEntry { entry, context };
}

intptr_t CallHost(UINT operation, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e)
{
    const HostEntry &host = hostEntry();
    return host.entry ? host.entry(host.context, operation, a, b, c, d, e) : 0;
}

} // extern "C"
