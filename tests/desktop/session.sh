#!/usr/bin/env bash
# Runs a command on the X server of $DISPLAY under a real window manager (openbox), as a user's desktop session
# has one: it frames, moves, focuses and stacks the windows. The manager ends with the command.
set -euo pipefail
config=$(mktemp -d)
XDG_CONFIG_HOME=$config openbox --sm-disable &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; rm -rf "$config"' EXIT

# The manager is ready once it names itself on the root window.
for _ in $(seq 1 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "the window manager did not start"; exit 1; }
"$@"
