#!/usr/bin/env bash
# A window mapped while the window manager is still starting can be missed by the manager and stay off the screen.
# She asks again every two seconds until her window is on the screen, and a second start leaves it there. The miss
# is made certain: a manager holds the root window while stopped, so her map requests go to it and are never
# answered, then it dies and a fresh one starts, which finds her window unmapped and leaves it.
#   late-window-manager.sh PROGRAM_DIR     (on the X server of $DISPLAY, with no manager running)
set -euo pipefail
. "$(dirname "$0")/../../tools/private-display.sh"
home=$(mktemp -d)
config=$(mktemp -d)
first= wm=
cleanup() {
    for pid in $first $wm; do kill -CONT "$pid" 2>/dev/null || true; kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$home" "$config"
}
trap cleanup EXIT
cp -a "$1"/. "$home"/
export TAVISU_HOME=$home/ XDG_CONFIG_HOME=$config
fail() { echo "late window manager: $*" >&2; exit 1; }
her_windows() { xdotool search "$@" --name '^Tavisu$' 2>/dev/null || true; }

openbox --sm-disable &
wm=$!
wait_for_window_manager
kill -STOP "$wm"
"$home/tavisu" &
first=$!
for _ in $(seq 1 100); do
    [ -n "$(her_windows)" ] && break
    sleep 0.1
done
[ -n "$(her_windows)" ] || fail "her window was not made"
# Her map request is sent with the window's making, and asked again two and four seconds later: all of them reach
# the stopped manager. The fresh one is ready before she asks for the fourth time, six seconds after.
sleep 4.5
kill -KILL "$wm"
wait "$wm" 2>/dev/null || true
xprop -root -remove _NET_SUPPORTING_WM_CHECK
openbox --sm-disable &
wm=$!
wait_for_window_manager
[ -z "$(her_windows --onlyvisible)" ] || fail "the manager took her window on: nothing was missed"

visible_within() {
    for _ in $(seq 1 "$1"); do
        [ -n "$(her_windows --onlyvisible)" ] && return 0
        sleep 0.1
    done
    return 1
}
visible_within 50 || fail "her window was not put on the screen when she asked again"
"$home/tavisu" || fail "the second start failed"
sleep 1
visible_within 1 || fail "the second start took her window off the screen"
