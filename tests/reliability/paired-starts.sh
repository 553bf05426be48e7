#!/usr/bin/env bash
# Two starts at once, as an autostart entry and a session restore make at login: one instance runs, the other asks
# it to show itself while its window is still being mapped, and her window is on the screen each time.
#   paired-starts.sh PROGRAM_DIR [PAIRS]     (on the X server of $DISPLAY, with no window manager running)
set -euo pipefail
. "$(dirname "$0")/../../tools/private-display.sh"
pairs=${2:-100}
home=$(mktemp -d)
first= second= wm=
cleanup() {
    for pid in $first $second $wm; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
cp -a "$1"/. "$home"/
mkdir -m 700 "$home/run"
export TAVISU_HOME=$home/ XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
her_windows() { xdotool search "$@" --name '^Tavisu$' 2>/dev/null || true; }

openbox --sm-disable &
wm=$!
wait_for_window_manager

unseen=0
for pair in $(seq 1 "$pairs"); do
    rm -f "$home/TAVISUP.INI"
    "$home/tavisu" &
    first=$!
    "$home/tavisu" &
    second=$!
    # The later start ends once the running one has taken its request.
    wait -n "$first" "$second" || true
    seen=
    for _ in $(seq 1 40); do
        [ -n "$(her_windows --onlyvisible)" ] && { seen=1; break; }
        sleep 0.1
    done
    [ -n "$seen" ] || { unseen=$((unseen + 1)); echo "pair $pair: her window is not on the screen" >&2; }
    kill -KILL "$first" "$second" 2>/dev/null || true
    wait "$first" "$second" 2>/dev/null || true
    first= second=
    # The next pair starts once the server has torn down this pair's windows.
    for _ in $(seq 1 50); do
        [ -z "$(her_windows)" ] && break
        sleep 0.05
    done
done
[ "$unseen" -eq 0 ] || { echo "paired starts: her window was not on the screen in $unseen of $pairs" >&2; exit 1; }
