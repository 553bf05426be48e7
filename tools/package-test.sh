#!/usr/bin/env bash
# Builds the Debian package of the build tree given (build by default), checks it with lintian, unpacks it into a
# read-only scratch root and runs the unpacked tavisu as an ordinary user with a scratch HOME under a private X
# server with a window manager: her window, her data folder, the untouched tree, a voice of the user's own, the
# command line's exit codes and a second start that brings her forward.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/private-display.sh
build=${1:-build}

cmake --build "$build" --target package
deb=$(ls "$build"/tavisu_*.deb)
# Clean at every level: hardening flags, no maintainer scripts for her private libraries.
lintian --pedantic --fail-on error,warning,info,pedantic "$deb"
appstreamcli validate --no-net app/desktop/org.tavisu.Tavisu.metainfo.xml

scratch=$(mktemp -d)
xvfb_pid= wm_pid= first_pid=
cleanup() {
    for pid in $first_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
    chmod -R u+w "$scratch" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "package test: $*" >&2; exit 1; }
trap 'echo "package test: line $LINENO failed" >&2' ERR

# The unpacked tree, read-only for everyone, and a record of it to compare with afterwards.
root=$scratch/root
mkdir "$root"
dpkg-deb -x "$deb" "$root"
chmod 755 "$scratch"
chmod -R a-w "$root"
tree_before=$(cd "$root" && find . -printf '%p %m %s\n' | sort && find . -type f -exec sha256sum {} + | sort)
tavisu=$root/usr/bin/tavisu

# An ordinary user: CI runs as root.
if [ "$(id -u)" -eq 0 ]; then
    user=tavisu-test
    id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    as_user() { setpriv --reuid="$user" --regid="$user" --init-groups -- "$@"; }
else
    user=$(id -un)
    as_user() { "$@"; }
fi
home=$scratch/home
mkdir -p "$home/run"
chmod 700 "$home/run"
chown -R "$user:" "$home"
data=$home/data/tavisu

# A private X server with a window manager, as on a desktop.
start_private_display || fail "the X server did not start"

run() {
    as_user env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" XDG_DATA_HOME="$home/data" \
        XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" SDL_AUDIODRIVER=dummy "$@"
}
expect_code() {
    local want=$1 got=0
    shift
    "$@" >"$scratch/out" 2>"$scratch/err" || got=$?
    [ "$got" -eq "$want" ] || fail "$* ended with $got, not $want: $(cat "$scratch/err")"
}

expect_code 0 run "$tavisu" --help
grep -q '^Usage: tavisu' "$scratch/out" || fail "--help printed no usage"
expect_code 0 run "$tavisu" --version
grep -qx 'tavisu [0-9.]*' "$scratch/out" || fail "--version printed $(cat "$scratch/out")"
expect_code 2 run "$tavisu" --no-such-option
grep -q '^Usage: tavisu' "$scratch/err" || fail "a bad option printed no usage on standard error"
expect_code 1 run env -u DISPLAY "$tavisu"
[ "$(wc -l <"$scratch/err")" -eq 1 ] && grep -q 'X display' "$scratch/err" \
    || fail "no display printed: $(cat "$scratch/err")"
expect_code 1 run "$tavisu" --quit

# A voice of the user's own: the greeting she plays first.
run mkdir -p "$data"
run cp "$root/usr/share/tavisu/UFUT.WAV" "$data/UFUT.WAV"

# Her own session bus, so that nothing of the run outlives it.
run dbus-run-session -- strace -f -qq -e trace=openat -o "$home/trace" "$tavisu" >"$scratch/first.out" 2>"$scratch/first.err" &
first_pid=$!
window=$(her_visible_window) || fail "her window did not appear"
[ -d "$data" ] && ls "$home"/run/tavisu-*.lock >/dev/null 2>&1 || fail "her data folder or her lock was not made"

# A second start restores her minimized window and ends at once.
sleep 3
xdotool windowminimize "$window"
for _ in $(seq 1 50); do
    xwininfo -id "$window" | grep -q IsUnMapped && break
    sleep 0.1
done
xwininfo -id "$window" | grep -q IsUnMapped || fail "her window could not be minimized"
start=$(date +%s)
expect_code 0 run "$tavisu"
[ $(($(date +%s) - start)) -lt 5 ] || fail "a second start did not end at once"
for _ in $(seq 1 50); do
    xwininfo -id "$window" | grep -q 'IsViewable' && break
    sleep 0.1
done
xwininfo -id "$window" | grep -q 'IsViewable' || fail "a second start did not bring her window back"
kill -0 "$first_pid" || fail "the first instance ended"

expect_code 0 run "$tavisu" --quit
wait "$first_pid" || fail "the first instance failed"
first_pid=
grep -q '^FormLeft=' "$data/TAVISUP.INI" || fail "her settings were not written to $data"
[ ! -s "$scratch/first.out" ] && [ ! -s "$scratch/first.err" ] \
    || fail "a normal start printed: $(cat "$scratch/first.out" "$scratch/first.err")"
grep -q "openat(.*\"$data/UFUT.WAV\"" "$home/trace" || fail "she did not play the user's UFUT.WAV"
! grep -q 'openat(.*share/tavisu/UFUT.WAV"' "$home/trace" || fail "she played the installed UFUT.WAV"
grep -q 'openat(.*share/tavisu/OHISASI.WAV"' "$home/trace" || fail "she did not play the installed OHISASI.WAV"

tree_after=$(cd "$root" && find . -printf '%p %m %s\n' | sort && find . -type f -exec sha256sum {} + | sort)
[ "$tree_before" = "$tree_after" ] || fail "the unpacked tree changed"
echo "package test passed"
