#!/usr/bin/env bash
# Runs a command on the X server of $DISPLAY under a real window manager (openbox), as a user's desktop session
# has one: it frames, moves, focuses and stacks the windows. The manager ends with the command.
set -euo pipefail
. "$(dirname "$0")/../../tools/private-display.sh"
config=$(mktemp -d)
XDG_CONFIG_HOME=$config openbox --sm-disable &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; rm -rf "$config"' EXIT

wait_for_window_manager
"$@"
