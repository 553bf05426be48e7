#!/usr/bin/env bash
# Tavisu against a bare Qt window with the same timers and against small desktop programs, all measured in one run
# under one private X server and one session bus, as on a desktop. Start-up to the first mapped window, and to the
# program's first drawing into it: after a warm-up start of each, the programs are started in turn, round after
# round, and the median of the rounds is printed with the fastest and the slowest. Then every program is started
# once more and all of them run side by side: resident memory 5 s after start, and CPU use over the same 3 minutes
# for all, so that the machine's load weighs on each alike. Tavisu is measured alone, with doze on, with a 10 MB
# settings file and (on its own afterwards) with five notes, the calendar and the calculator open. Then the settings
# and calendar benchmarks.
#   bench/peers.sh [BUILD_DIR] [ROUNDS]   (default build-rel, configured here as a Release build; 30 rounds)
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/..")
build=$(realpath -m "${1:-$source_dir/build-rel}")
rounds=${2:-30}
# Her idle CPU is mostly her blinks, a random draw at each half second: three minutes even out more of their
# chance than one.
idle_seconds=180

if [ -z "${TAVISU_PEERS_INSIDE:-}" ]; then
    cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target tavisu bare_window map_watch profile_bench settings_bench >/dev/null
    cmake --build "$build" --target calendar_bench >/dev/null 2>&1 || echo "calendar_bench did not build: left out"
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" dbus-run-session -- env TAVISU_PEERS_INSIDE=1 "$0" "$build" "$rounds"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME"
# Each Tavisu row has a program directory of its own, so that they can run side by side.
for row in plain doze notes big; do
    mkdir -p "$work"/$row
    cp -a "$build"/program/. "$work"/$row/
done

# Each program starts from the same state every time.
prepare_tavisu() { rm -f "$TAVISU_HOME"TAVISUP.INI "$TAVISU_HOME"TAVISUP.lock; }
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
    } >"$TAVISU_HOME"TAVISUP.INI
    for n in 1 2 3 4 5; do printf 'Note %s\r\nBuy milk and bread.\r\n' "$n" >"$TAVISU_HOME"PST$n.INI; done
}
# Doze on: her detector watches the pointer ten times a second.
prepare_tavisu_doze() {
    prepare_tavisu
    printf '[SETDATA]\r\nSET_1=1\r\n' >"$TAVISU_HOME"TAVISUP.INI
}
# A settings file of 10 MB: her own sections first, then 100,000 sections of another program's.
awk 'BEGIN {
    printf "[SETDATA]\r\nSET_1=0\r\n[Sample_FormPos]\r\nFormLeft=3000\r\nFormTop=3000\r\n"
    for (i = 0; i < 100000; ++i)
        printf "[OtherProgram%06d]\r\nWindowPlacement=%d,%d,%d,%d\r\nRecentFile=C:\\DATA\\FILE%06d.TXT\r\n", i, i, i, i, i, i
}' >"$work"/big.ini
prepare_tavisu_big() {
    prepare_tavisu
    cp "$work"/big.ini "$TAVISU_HOME"TAVISUP.INI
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

# start COMMAND...: starts the program under map_watch and sets start_ms (to the map of its first window), frame_ms
# (to its first drawing into it), pid and watcher once it has drawn.
start() {
    rm -f "$work"/map
    "$build"/bench/map_watch "$@" >"$work"/map &
    watcher=$!
    until [ -s "$work"/map ]; do
        kill -0 "$watcher" 2>/dev/null || { echo "no window from $*" >&2; exit 1; }
        sleep 0.01
    done
    read -r start_ms frame_ms pid _ <"$work"/map
}

# One program's end must not weigh on the next one's start: the X server has torn down its windows once it answers
# another client, and the kernel frees its memory in the pause after.
stop() {
    kill -KILL "$1" 2>/dev/null || true
    wait "$2" || true
    xprop -root _NET_SUPPORTED >/dev/null 2>&1 || true
    sleep 0.2
}

# The rows: name, program directory (for Tavisu), preparation, what to do once it runs, command.
names=() homes=() prepares=() afters=() commands=()
row() { names+=("$1"); homes+=("$2"); prepares+=("$3"); afters+=("$4"); commands+=("$5"); }
row Tavisu "$work"/plain/ prepare_tavisu open_nothing "$work"/plain/tavisu
row Tavisu,_doze_on "$work"/doze/ prepare_tavisu_doze open_nothing "$work"/doze/tavisu
row Tavisu,_10_MB_settings_file "$work"/big/ prepare_tavisu_big open_nothing "$work"/big/tavisu
row Tavisu,_5_notes,_calendar,_calculator "$work"/notes/ prepare_tavisu_notes open_accessories "$work"/notes/tavisu
row bare_Qt_window "" prepare_none open_nothing "$build"/bench/bare_window
row xclock "" prepare_none open_nothing "xclock -update 1"
row oneko "" prepare_none open_nothing /usr/games/oneko
row xpad "" prepare_xpad open_nothing xpad
notes_row=3

# launch INDEX: prepares row INDEX and starts it.
launch() {
    export TAVISU_HOME=${homes[$1]}
    "${prepares[$1]}"
    # shellcheck disable=SC2086 # the command line is split into its words on purpose
    start ${commands[$1]}
}

# Start-up: a warm-up start of each, then the rounds.
for round in $(seq 0 "$rounds"); do
    for i in "${!names[@]}"; do
        launch "$i"
        [ "$round" -gt 0 ] && echo "${names[$i]} $start_ms $frame_ms" >>"$work"/starts
        stop "$pid" "$watcher"
    done
done

# sample_all FILE INDEX...: the thread times of the running rows, one "row thread nanoseconds" line each.
pids=()
sample_all() {
    local file=$1
    shift
    : >"$file"
    for i in "$@"; do thread_times "${pids[$i]}" | sed "s/^/$i:/" >>"$file"; done
}

# Memory and idle CPU, side by side: every row but the one that opens windows (its clicks need the display to
# itself), then that one alone with xclock beside it.
measure_idle() {
    local watchers=()
    for i in "$@"; do
        launch "$i"
        pids[$i]=$pid
        watchers[$i]=$watcher
        "${afters[$i]}"
    done
    sleep 5
    for i in "$@"; do
        echo "${names[$i]} $(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' /proc/"${pids[$i]}"/status)" >>"$work"/memory
    done
    sample_all "$work"/before "$@"
    sleep "$idle_seconds"
    sample_all "$work"/after "$@"
    for i in "$@"; do
        echo "${names[$i]} $(cpu_percent <(grep "^$i:" "$work"/before) <(grep "^$i:" "$work"/after) "$idle_seconds")" \
            >>"$work"/idle
        stop "${pids[$i]}" "${watchers[$i]}"
    done
}
side_by_side=()
for i in "${!names[@]}"; do [ "$i" = "$notes_row" ] || side_by_side+=("$i"); done
measure_idle "${side_by_side[@]}"
xclock_row=5
mv "$work"/idle "$work"/idle.all
measure_idle "$notes_row" "$xclock_row"
{
    for i in "${!names[@]}"; do echo "order ${names[$i]}"; done
    sed 's/^/start /' "$work"/starts
    sed 's/^/memory /' "$work"/memory
    sed 's/^/idle /' "$work"/idle.all
    sed 's/^/idle_alone /' "$work"/idle
} >"$work"/results

awk '
    # Sorts the figures of column `column` of a row, sets low and high, returns the median.
    function median(name, column,    n, i, j, t, v) {
        n = count[name]
        for (i = 1; i <= n; ++i) v[i] = times[name, column, i]
        for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        low[name, column] = v[1]; high[name, column] = v[n]
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    function spread(name, column) {
        return sprintf("%.1f (%.1f-%.1f)", middle[name, column], low[name, column], high[name, column])
    }
    $1 == "order" { order[++rows] = $2 }
    $1 == "start" { ++count[$2]; times[$2, "map", count[$2]] = $3; times[$2, "frame", count[$2]] = $4 }
    $1 == "memory" && !($2 in memory) { memory[$2] = $3 }
    $1 == "idle" { idle[$2] = $3 }
    $1 == "idle_alone" { alone[$2] = $3 }
    END {
        for (i = 1; i <= rows; ++i) {
            middle[order[i], "map"] = median(order[i], "map")
            middle[order[i], "frame"] = median(order[i], "frame")
        }
        printf "| %-37s | %-24s | %7s | %-25s | %7s | %11s | %7s | %17s | %9s |\n", "program", \
            "start-up (ms), min-max", "vs bare", "first frame (ms), min-max", "vs bare", "memory (MB)", "vs xpad", \
            "idle CPU (% core)", "vs xclock"
        printf "|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", "---------------------------------------", \
            "--------------------------", "---------", "---------------------------", "---------", "-------------", \
            "---------", "-------------------", "-----------"
        bare = "bare_Qt_window"
        for (i = 1; i <= rows; ++i) {
            p = order[i]
            name = p
            gsub("_", " ", name)
            # The row measured apart is set against the xclock that ran beside it.
            cpu = p in idle ? idle[p] : alone[p]
            clock = p in idle ? idle["xclock"] : alone["xclock"]
            printf "| %-37s | %24s | %7.2f | %25s | %7.2f | %11.1f | %7.2f | %17.3f | %9s |\n", name, \
                spread(p, "map"), middle[p, "map"] / middle[bare, "map"], spread(p, "frame"), \
                middle[p, "frame"] / middle[bare, "frame"], memory[p], memory[p] / memory["xpad"], cpu, \
                (clock > 0 ? sprintf("%.2f", cpu / clock) : "-")
        }
    }' "$work"/results

for bench in profile_bench settings_bench calendar_bench; do
    [ -x "$build"/bench/$bench ] || continue
    echo
    "$build"/bench/$bench --benchmark_format=console 2>/dev/null | sed -n '/^Benchmark/,$p'
done
