#!/usr/bin/env bash
# Runs a command on the X server of $DISPLAY under a real window manager, as a user's desktop session has one: it
# frames, moves, focuses and stacks the windows. The manager ends with the command.
#
#     session.sh [--window-manager openbox|xfwm4] COMMAND...
set -euo pipefail
. "$(dirname "$0")/../../tools/private-display.sh"
manager=openbox
if [ "${1:-}" = --window-manager ]; then
    manager=$2
    shift 2
fi
config=$(mktemp -d)
case $manager in
openbox) XDG_CONFIG_HOME=$config openbox --sm-disable & ;;
# Without the compositor: the X server of the suite has no GL.
xfwm4) XDG_CONFIG_HOME=$config xfwm4 --compositor=off --sm-client-disable & ;;
*)
    echo "unknown window manager $manager" >&2
    exit 2
    ;;
esac
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; rm -rf "$config"' EXIT

wait_for_window_manager
"$@"
