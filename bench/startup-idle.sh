#!/usr/bin/env bash
# Start-up time to the first mapped window and idle CPU over 30 s, for Tavisu and for a bare Qt window with the
# same timers, measured in one run under one private X server.
#   bench/startup-idle.sh BUILD_DIR        (run inside xvfb-run, or it starts one itself)
set -euo pipefail
build=$(realpath "${1:-build}")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cp -a "$build"/program/. "$home"/
export TAVISU_HOME=$home SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$home/config

now() { date +%s.%N; }

# Seconds from start until a window with the given title is mapped.
time_to_window() {
    local title=$1 start=$2
    until xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; do sleep 0.005; done
    echo "$(now) - $start" | bc
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() {
    local name=$1 title=$2; shift 2
    local starts=() idles=()
    for run in 1 2 3; do
        local start; start=$(now)
        "$@" >/dev/null 2>&1 &
        local pid=$!
        starts+=("$(time_to_window "$title" "$start")")
        if [ "$run" = 1 ]; then
            sleep 5
            local before; before=$(cpu_ticks "$pid")
            sleep 30
            local after; after=$(cpu_ticks "$pid")
            idles+=("$(echo "scale=3; ($after - $before) * 100 / $(getconf CLK_TCK) / 30" | bc)")
        fi
        kill -TERM "$pid"; wait "$pid" || true
        rm -f "$home"/TAVISUP.lock
    done
    local median; median=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 2p)
    printf '%-12s start-up median %6.3f s   idle CPU %s %% of a core\n' "$name" "$median" "${idles[0]}"
}

measure tavisu Tavisu "$home"/tavisu
measure bare BareWindow "$build"/bench/bare_window
