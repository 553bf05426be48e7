#!/usr/bin/env bash
# Tavisu against a bare Qt window with the same timers and against small desktop programs, all measured in one
# run under one private X server and one session bus, as on a desktop: start-up to the first mapped window (median
# of five starts after a warm-up), resident memory 5 s after start (or after opening windows) and CPU use over the
# 30 s after that. Tavisu is measured alone and with five notes, the calendar and the calculator open. Then the
# settings and calendar benchmarks.
#   bench/peers.sh [BUILD_DIR]        (default build-rel; configured here as a Release build)
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/..")
build=$(realpath -m "${1:-$source_dir/build-rel}")
starts=5

if [ -z "${TAVISU_PEERS_INSIDE:-}" ]; then
    cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target tavisu bare_window map_watch profile_bench settings_bench >/dev/null
    cmake --build "$build" --target calendar_bench >/dev/null 2>&1 || echo "calendar_bench did not build: left out"
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" dbus-run-session -- env TAVISU_PEERS_INSIDE=1 "$0" "$build"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME"
home=$work/tavisu/
cp -a "$build"/program/. "$home"
export TAVISU_HOME=$home

# Each program starts from the same state every time.
prepare_tavisu() { rm -f "$home"TAVISUP.INI "$home"TAVISUP.lock; }
# Five notes in use, each with its text file, a size and colours, and a place of its own.
prepare_tavisu_notes() {
    prepare_tavisu
    {
        printf '[FORMS1]\r\n'
        for n in 1 2 3 4 5; do printf 'FOX_%s=1\r\n' "$n"; done
        for n in 1 2 3 4 5; do
            printf '[MOVEFORM_%s]\r\nPSTX_1=5\r\nPSTX_2=1\r\nPSTX_3=5\r\nTIME_1=X\r\n' "$n"
            printf '[Sample_FormPos%s]\r\nFormLeft=%s\r\nFormTop=%s\r\n' "$n" $((3000 + n * 2400)) 6000
        done
    } >"$home"TAVISUP.INI
    for n in 1 2 3 4 5; do printf 'Note %s\r\nBuy milk and bread.\r\n' "$n" >"$home"PST$n.INI; done
}
# Doze on: her detector watches the pointer ten times a second.
prepare_tavisu_doze() {
    prepare_tavisu
    printf '[SETDATA]\r\nSET_1=1\r\n' >"$home"TAVISUP.INI
}
prepare_none() { :; }

# Opens the calculator and the calendar as a user does, once her greeting is over: the panel button shows the
# accessories, then their icons are clicked.
open_accessories() {
    sleep 5
    xdotool mousemove 100 8 click 1
    sleep 1
    xdotool mousemove 108 76 click 1
    sleep 1
    xdotool mousemove 108 44 click 1
}
open_nothing() { :; }
prepare_xpad() {
    rm -rf "$XDG_CONFIG_HOME"/xpad
    mkdir -p "$XDG_CONFIG_HOME"/xpad
    printf 'tray_enabled 0\n' >"$XDG_CONFIG_HOME"/xpad/default-style
    printf 'width 300\nheight 300\nx 100\ny 100\nhidden 0\ncontent content-1\n' >"$XDG_CONFIG_HOME"/xpad/info-1
    printf 'Buy milk\n' >"$XDG_CONFIG_HOME"/xpad/content-1
}

# Nanoseconds each thread has run, as "thread nanoseconds" lines.
thread_times() {
    for stat in /proc/"$1"/task/*/schedstat; do
        printf '%s %s\n' "$(basename "$(dirname "$stat")")" "$(cut -d' ' -f1 "$stat" 2>/dev/null || echo 0)"
    done
}

# Percent of one core used between two thread_times samples over the given seconds; threads that started in
# between count from zero.
cpu_percent() {
    awk -v seconds="$3" 'NR == FNR { before[$1] = $2; next } { total += $2 - before[$1] }
        END { printf "%.3f", total / seconds / 1e7 }' "$1" "$2"
}

# start COMMAND...: starts the program under map_watch and sets start_ms and pid once its first window is mapped.
start() {
    rm -f "$work"/map
    "$build"/bench/map_watch "$@" >"$work"/map &
    watcher=$!
    until [ -s "$work"/map ]; do
        kill -0 "$watcher" 2>/dev/null || { echo "no window from $*" >&2; exit 1; }
        sleep 0.01
    done
    read -r start_ms pid _ <"$work"/map
}

stop() {
    kill -KILL "$pid" 2>/dev/null || true
    wait "$watcher" || true
}

# measure NAME PREPARE AFTER_START COMMAND...: prints "name start-up-ms memory-MB idle-percent"; AFTER_START runs
# once the first measured start has mapped its window, before the memory is read.
measure() {
    local name=$1 prepare=$2 after_start=$3
    shift 3
    local times=() memory idle
    for run in $(seq 0 "$starts"); do
        "$prepare"
        start "$@"
        [ "$run" -gt 0 ] && times+=("$start_ms")
        if [ "$run" = 1 ]; then
            "$after_start"
            sleep 5
            memory=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' /proc/"$pid"/status)
            thread_times "$pid" >"$work"/before
            sleep 30
            thread_times "$pid" >"$work"/after
            idle=$(cpu_percent "$work"/before "$work"/after 30)
        fi
        stop
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((starts + 1) / 2))p")
    echo "$name $median $memory $idle"
}

{
    measure Tavisu prepare_tavisu open_nothing "$home"tavisu
    measure Tavisu,_doze_on prepare_tavisu_doze open_nothing "$home"tavisu
    measure Tavisu,_5_notes,_calendar,_calculator prepare_tavisu_notes open_accessories "$home"tavisu
    measure bare_Qt_window prepare_none open_nothing "$build"/bench/bare_window
    measure xclock prepare_none open_nothing xclock
    measure oneko prepare_none open_nothing /usr/games/oneko
    measure xpad prepare_xpad open_nothing xpad
} >"$work"/results

awk '{ start[$1] = $2; memory[$1] = $3; idle[$1] = $4; order[NR] = $1 }
    END {
        printf "| %-36s | %13s | %8s | %12s | %8s | %17s | %8s |\n", "program", "start-up (ms)", "vs bare", \
            "memory (MB)", "vs xpad", "idle CPU (% core)", "vs bare"
        printf "|%s|%s|%s|%s|%s|%s|%s|\n", "--------------------------------------", "---------------", \
            "----------", "--------------", "----------", "-------------------", "----------"
        for (i = 1; i <= NR; ++i) {
            p = order[i]
            name = p
            gsub("_", " ", name)
            printf "| %-36s | %13.1f | %8.2f | %12.1f | %8.2f | %17.3f | %8s |\n", name, start[p], \
                start[p] / start["bare_Qt_window"], memory[p], memory[p] / memory["xpad"], idle[p], \
                (idle["bare_Qt_window"] > 0 ? sprintf("%.2f", idle[p] / idle["bare_Qt_window"]) : "-")
        }
    }' "$work"/results

for bench in profile_bench settings_bench calendar_bench; do
    [ -x "$build"/bench/$bench ] || continue
    echo
    "$build"/bench/$bench --benchmark_format=console 2>/dev/null | sed -n '/^Benchmark/,$p'
done
