// Starts a program and reports how long it took until the display mapped its first window, and until the program
// first drew into that window:
//   map_watch PROGRAM [ARGUMENTS...]   prints "<ms to the map> <ms to the first drawing> <process id> <window name>"
// The first drawing is the first damage the X server reports on the window at or after its map: the program's
// first frame, or the map itself for a window whose background the server paints. Then it waits for the program to
// end, so that the program always has a parent that collects it. Every window on the display counts, so nothing
// else may start meanwhile.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr auto giveUpAfter = std::chrono::seconds(30);

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string windowName(Display *display, Window window)
{
    char *name = nullptr;
    std::string result = "?";
    if (XFetchName(display, window, &name) && name)
        result = name;
    XFree(name);
    return result;
}

// A window may be gone before it is watched, and an input-only window has nothing to damage: neither ends the watch.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_watch PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_watch: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "map_watch: the display has no DAMAGE extension\n");
        return 1;
    }
    // Without a window manager top-level windows are the root's children: their creation and mapping reach the
    // root. Each is watched for damage from its creation on, before it can draw.
    XSetErrorHandler(ignoreError);
    XSelectInput(display, XDefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    // The program's output would hold the caller's pipe open after this returns.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[1], &quiet, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "map_watch: cannot start %s\n", argv[1]);
        return 1;
    }
    Window mapped = None;
    double mapMilliseconds = 0;
    pollfd connection { XConnectionNumber(display), POLLIN, 0 };
    while (Clock::now() - start < giveUpAfter) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == XDefaultRootWindow(display)) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && mapped == None) {
                mapMilliseconds = millisecondsSince(start);
                mapped = event.xmap.window;
            } else if (event.type == damageEvent + XDamageNotify && mapped != None
                       && reinterpret_cast<const XDamageNotifyEvent &>(event).drawable == mapped) {
                std::printf("%.1f %.1f %d %s\n", mapMilliseconds, millisecondsSince(start), child,
                            windowName(display, mapped).c_str());
                std::fflush(stdout);
                XCloseDisplay(display);
                waitpid(child, nullptr, 0);
                return 0;
            }
        }
        poll(&connection, 1, 100);
    }
    std::fprintf(stderr, mapped == None ? "map_watch: no window was mapped\n" : "map_watch: nothing was drawn\n");
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 1;
}
