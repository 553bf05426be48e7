#!/usr/bin/env bash
# Two computers sharing her folder through a real file-sync engine: two Syncthing instances on the loopback address
# keep two data folders in step, and she runs on each (one X server, told apart by their processes). What is typed
# on one appears on the other, two edits of one note made on both sides leave both texts on disk, and her name
# changed in the settings file of one reaches the other's running program and stays in its file after it ends.
#   two-computers.sh PROGRAM_DIR     (on the X server of $DISPLAY, with no window manager running)
set -euo pipefail
. "$(dirname "$0")/../../tools/private-display.sh"
program=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "two computers: $*" >&2
    for side in a b; do
        echo "--- folder $side:" >&2
        (cd "$work/$side" && grep -a -r . --include='PST1*' --include='*.DAY' --include='DAY_MARK*' --include='TAVISUP*' . >&2) || true
        tail -n 15 "$work/st-$side.log" >&2 || true
    done
    exit 1
}
# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tenths=$1
    shift
    for _ in $(seq 1 "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

export XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME"
openbox --sm-disable &
pids+=($!)
wait_for_window_manager

# --- The sync engine: each instance knows the other at a fixed loopback address and nothing else.
declare -A id listen gui
for side in a b; do
    syncthing generate --home="$work/st-$side" --no-default-folder >/dev/null
    id[$side]=$(syncthing --home="$work/st-$side" --device-id)
    listen[$side]=$(free_port)
    gui[$side]=$(free_port)
done
today=$(date +%Y%m%d)
for side in a b; do
    other=$([ "$side" = a ] && echo b || echo a)
    folder=$work/$side
    mkdir -p "$folder"
    # Her single-instance lock and socket belong to the computer she runs on.
    printf 'TAVISUP.lock\nTAVISUP.socket\n' >"$folder/.stignore"
    cat >"$work/st-$side/config.xml" <<XML
<configuration version="36">
    <folder id="tavisu" label="tavisu" path="$folder" type="sendreceive" rescanIntervalS="2" fsWatcherEnabled="true" fsWatcherDelayS="1">
        <device id="${id[a]}"></device>
        <device id="${id[b]}"></device>
        <minDiskFree unit="%">0</minDiskFree>
    </folder>
    <device id="${id[$side]}" name="$side"><address>dynamic</address></device>
    <device id="${id[$other]}" name="$other"><address>tcp://127.0.0.1:${listen[$other]}</address></device>
    <gui enabled="true" tls="false"><address>127.0.0.1:${gui[$side]}</address></gui>
    <options>
        <listenAddress>tcp://127.0.0.1:${listen[$side]}</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <urAccepted>-1</urAccepted>
        <crashReportingEnabled>false</crashReportingEnabled>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <startBrowser>false</startBrowser>
    </options>
</configuration>
XML
    # The same data on both, as after the first sync: one note, and no notice at start.
    printf '[FORMS1]\r\nFOX_1=1\r\n[MOVEFORM_1]\r\nTIME_1=X\r\n[DAY_PAS]\r\nDAY1=1\r\n' >"$folder/TAVISUP.INI"
    printf '[Sample_FormPos1]\r\nFormLeft=1500\r\nFormTop=6000\r\nEDIT_L=1500\r\nEDIT_T=1500\r\n[DAY_FormPos]\r\nFormLeft=1500\r\nFormTop=7500\r\n' \
        >>"$folder/TAVISUP.INI"
    printf 'start' >"$folder/PST1.INI"
    touch -d '2020-01-01' "$folder/TAVISUP.INI" "$folder/PST1.INI"
done
for side in a b; do
    syncthing serve --home="$work/st-$side" --no-browser --no-restart --no-upgrade >"$work/st-$side.log" 2>&1 &
    pids+=($!)
done
echo probe >"$work/a/probe.txt"
wait_for 600 test -f "$work/b/probe.txt" || fail "Syncthing did not connect the two folders"

# --- Her, once on each computer.
declare -A her
for side in a b; do
    TAVISU_HOME=$work/$side/ "$program/tavisu" >"$work/her-$side.log" 2>&1 &
    her[$side]=$!
    pids+=(${her[$side]})
done
# The one viewable window of her process on `side` titled exactly $2.
# xdotool matches names without regard to case, and reads a note's name only from _NET_WM_NAME: every window of
# her process is taken and its name compared here.
window_of() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "${her[$1]}" --class . 2>/dev/null); do
        [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$2" ] && echo "$window" && return
    done
}
has_window() { [ -n "$(window_of "$1" "$2")" ]; }
# Clicks (or double-clicks with $5 = 2) at $3,$4 inside the window of `side` titled $2.
click_in() {
    local window
    wait_for 200 has_window "$1" "$2" || {
        xdotool search --onlyvisible --pid "${her[$1]}" --name . getwindowname %@ >&2 || true
        import -window root "${TAVISU_SHOT:-/dev/null}" 2>/dev/null || true
        fail "no window '$2' on $1"
    }
    window=$(window_of "$1" "$2")
    xdotool mousemove --window "$window" "$3" "$4" click --repeat "${5:-1}" --delay 120 1
}
type_at_start() {
    click_in "$1" "$2" "$3" "$4"
    sleep 0.3
    xdotool key ctrl+Home
    xdotool type --delay 40 "$5"
}
holds() { grep -aq -- "$2" "$1" 2>/dev/null; }
for side in a b; do
    wait_for 300 has_window "$side" Tavisu || fail "she did not start on $side"
    wait_for 300 has_window "$side" tavisu || fail "her note did not open on $side"
done
# The settings file is shared, window places included: the windows of b open where those of a do, and step aside.
xdotool windowmove "$(window_of b Tavisu)" 600 20
xdotool windowmove "$(window_of b tavisu)" 600 400
sleep 0.5
# Opens the note editor on `side` by a double click on the note, and puts it on that side's half of the screen:
# the place it is saved at is shared.
open_editor() {
    click_in "$1" tavisu 28 8 2
    wait_for 200 has_window "$1" '付箋 Text EDIT' || fail "the note editor did not open on $1"
    xdotool windowmove "$(window_of "$1" '付箋 Text EDIT')" "$([ "$1" = a ] && echo 100 || echo 700)" 100
    sleep 0.5
}

# --- A note typed on one appears on the other; typed on at the other, it holds both.
open_editor a
type_at_start a '付箋 Text EDIT' 100 100 'from a '
click_in a '付箋 Text EDIT' 339 17
wait_for 200 holds "$work/a/PST1.INI" 'from a start' || fail "the editor on a did not save"
wait_for 300 holds "$work/b/PST1.INI" 'from a start' || fail "the note typed on a did not reach b"
sleep 1
open_editor b
type_at_start b '付箋 Text EDIT' 100 100 'and b '
click_in b '付箋 Text EDIT' 339 17
wait_for 200 holds "$work/b/PST1.INI" 'and b from a start' || fail "b did not show what a typed"
wait_for 300 holds "$work/a/PST1.INI" 'and b from a start' || fail "the note typed on b did not reach a"

# --- A day text and a mark, with the calendar open on the other computer meanwhile.
click_in b Tavisu 104 7
click_in b Tavisu 112 48
wait_for 100 has_window b 'スケジュールカレンダー' || fail "the calendar did not open on b"
xdotool windowmove "$(window_of b 'スケジュールカレンダー')" 600 500
sleep 0.5
click_in a Tavisu 104 7
click_in a Tavisu 112 48
type_at_start a 'スケジュールカレンダー' 100 260 'day of a'
click_in a 'スケジュールカレンダー' 156 408
click_in a 'スケジュールカレンダー' 46 378
day=DAY/$today.DAY
wait_for 200 holds "$work/a/$day" 'day of a' || fail "the calendar on a did not save the day"
wait_for 300 holds "$work/b/$day" 'day of a' || fail "the day text of a did not reach b"
wait_for 300 holds "$work/b/DAY_MARK.DAT" "MARK$((10#$(date +%m)))=" || fail "the mark of a did not reach b"
sleep 1
type_at_start b 'スケジュールカレンダー' 100 260 'b and '
click_in b 'スケジュールカレンダー' 156 408
wait_for 200 holds "$work/b/$day" 'b and day of a' || fail "the open calendar on b did not show the day of a"
wait_for 300 holds "$work/a/$day" 'b and day of a' || fail "the day text of b did not reach a"
[ -z "$(find "$work" -name '*.sync-conflict-*' -path '*/DAY/*')" ] || fail "a day in step made a conflict copy"

# --- One note edited on both sides, each on the copy it was shown: b saves once a's save has reached it, and
# keeps a's version beside its own.
open_editor a
type_at_start a '付箋 Text EDIT' 100 100 'second of a '
open_editor b
type_at_start b '付箋 Text EDIT' 100 100 'the second of b '
click_in a '付箋 Text EDIT' 339 17
wait_for 300 holds "$work/b/PST1.INI" 'second of a' || fail "the second edit of a did not reach b"
sleep 1
click_in b '付箋 Text EDIT' 339 17
wait_for 100 has_window b '注意' || fail "b was not told that it kept the version of a"
click_in b '注意' 10 10
xdotool key Return
both_kept() {
    local side
    for side in a b; do
        cat "$work/$side"/PST1*.INI | grep -aq 'second of a' || return 1
        cat "$work/$side"/PST1*.INI | grep -aq 'the second of b' || return 1
    done
}
wait_for 300 both_kept || fail "the two edits of one note did not both stay on disk"

# --- Her name changed in the settings file on a by another program: both running programs take it, and b's exit
# keeps it in b's file.
sleep 2
cp "$work/a/TAVISUP.INI" "$work/renamed.ini"
printf '[NAME_NAME]\r\nNAME=Mimi\r\n' >>"$work/renamed.ini"
mv "$work/renamed.ini" "$work/a/TAVISUP.INI"
wait_for 100 has_window a Mimi || fail "her window on a did not take the name from its settings file"
wait_for 300 holds "$work/b/TAVISUP.INI" 'NAME=Mimi' || fail "the name set on a did not reach b"
wait_for 100 has_window b Mimi || fail "her window on b did not take the name that came from a"
ended() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
    [[ $state == Z* ]]
}
kill -TERM "${her[b]}"
wait_for 300 ended "${her[b]}" || fail "she did not end on b"
holds "$work/b/TAVISUP.INI" 'NAME=Mimi' || fail "her exit on b did not keep the name that came from a"
echo "two computers: in step"
