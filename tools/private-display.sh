# Sourced by the end-to-end scripts. start_private_display starts an X server of our own with a window manager,
# as on a desktop, and sets DISPLAY, xvfb_pid and wm_pid; it returns once the manager is ready. X clients on Linux
# reach a server through its abstract socket first, and a server started in another mount namespace can hold that
# socket for a number whose lock file is missing here: a number is taken only once its abstract socket is our
# server's.
start_private_display() {
    local number
    for number in $(seq 100 299); do
        [ -e "/tmp/.X$number-lock" ] && continue
        [ -z "$(ss -xlH "src @/tmp/.X11-unix/X$number")" ] || continue
        Xvfb ":$number" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 1 100); do
            if ss -xlpH "src @/tmp/.X11-unix/X$number" | grep -q "pid=$xvfb_pid,"; then
                export DISPLAY=:$number
                openbox >/dev/null 2>&1 &
                wm_pid=$!
                wait_for_window_manager
                return
            fi
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    echo "no free X display between :100 and :299" >&2
    return 1
}

# A window mapped while the manager is still starting can be missed by it and stay unmapped: clients are started
# only once the manager names itself on the root window.
wait_for_window_manager() {
    for _ in $(seq 1 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
        sleep 0.1
    done
    echo "the window manager did not start" >&2
    return 1
}

# Prints the id of her main window once it is on the screen; fails when it is not within 15 s.
her_visible_window() {
    local window
    for _ in $(seq 1 150); do
        window=$(xdotool search --onlyvisible --name '^Tavisu$' 2>/dev/null | head -1)
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
