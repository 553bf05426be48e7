#!/usr/bin/env bash
# Starts the real program on a fresh program directory under a private X server, checks that a second start
# ends at once, ends the first with SIGTERM (as a desktop session does at logout) and checks what it saved.
set -euo pipefail
program_dir=$1
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT

# A copy of the program directory, so the test never writes into the build's.
cp -a "$program_dir"/. "$home"/
rm -f "$home"/TAVISUP.INI
export TAVISU_HOME=$home SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$home/config
# Real windows on the private X server, whatever the caller set for headless tests.
export QT_QPA_PLATFORM=xcb

"$home"/tavisu &
pid=$!
for _ in $(seq 1 100); do
    if xwininfo -root -tree 2>/dev/null | grep -q '"Tavisu"'; then break; fi
    sleep 0.1
done
xwininfo -root -tree | grep -q '"Tavisu"' || { echo "no main window appeared"; exit 1; }

start=$(date +%s)
"$home"/tavisu
[ $(( $(date +%s) - start )) -lt 5 ] || { echo "a second start did not end at once"; exit 1; }
kill -0 "$pid" || { echo "the first instance died"; exit 1; }

kill -TERM "$pid"
wait "$pid"
grep -q $'^FormLeft=' "$home"/TAVISUP.INI || { echo "FormLeft was not saved"; cat "$home"/TAVISUP.INI; exit 1; }
grep -q $'^FormTop=' "$home"/TAVISUP.INI || { echo "FormTop was not saved"; exit 1; }
echo "smoke test passed"
