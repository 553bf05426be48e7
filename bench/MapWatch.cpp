// Starts a program and reports how long it took until the display mapped its first window:
//   map_watch PROGRAM [ARGUMENTS...]   prints "<milliseconds> <process id> <window name>"
// Then it waits for the program to end, so that the program always has a parent that collects it. Every window
// mapped on the display counts, so nothing else may start meanwhile.
#include <X11/Xlib.h>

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

std::string windowName(Display *display, Window window)
{
    char *name = nullptr;
    std::string result = "?";
    if (XFetchName(display, window, &name) && name)
        result = name;
    XFree(name);
    return result;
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
    // Without a window manager top-level windows are the root's children: their mapping reaches the root.
    XSelectInput(display, XDefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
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
    pollfd connection { XConnectionNumber(display), POLLIN, 0 };
    while (std::chrono::steady_clock::now() - start < giveUpAfter) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
            std::printf("%.1f %d %s\n", elapsed.count(), child, windowName(display, event.xmap.window).c_str());
            std::fflush(stdout);
            XCloseDisplay(display);
            waitpid(child, nullptr, 0);
            return 0;
        }
        poll(&connection, 1, 100);
    }
    std::fprintf(stderr, "map_watch: no window was mapped\n");
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 1;
}
