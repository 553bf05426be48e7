#!/usr/bin/env bash
# Installs the Debian package of the build tree given (build by default) with apt into a fresh Debian 12 root
# made by debootstrap, as on a new machine: every dependency has to come from Debian's archive, recommended
# packages left out. Then, in that root and as an ordinary user, the installed tavisu answers --version and
# --help, no installed program or Qt platform plug-in lacks a library, her Japanese fonts are there, and her
# window appears on a private X server with a window manager, shot into package-install.png in the build tree.
#
# Needs root, debootstrap and the network; takes about two minutes, so tools/test.sh leaves it out.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/private-display.sh
build=${1:-build}
mirror=http://deb.debian.org/debian

fail() { echo "package install test: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "run it as root: it makes a Debian root with debootstrap and enters it with chroot"
command -v debootstrap >/dev/null || fail "debootstrap is missing (apt-get install debootstrap)"

cmake --build "$build" --target package
deb=$(ls "$build"/tavisu_*.deb)

scratch=$(mktemp -d /var/tmp/tavisu-bookworm.XXXXXX)
root=$scratch/root
xvfb_pid= wm_pid= first_pid=
cleanup() {
    for pid in $first_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if mountpoint -q "$root/proc"; then umount "$root/proc"; fi
    # Only ever the scratch root's own files, even if something were still mounted in it.
    rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT
trap 'echo "package install test: line $LINENO failed" >&2' ERR

echo "package install test: making a Debian 12 root in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 \
    || fail "debootstrap failed: $(tail -5 "$scratch/debootstrap.log")"
# A Debian 12 as installed: the point releases' updates and the security archive too.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

echo "package install test: installing $(basename "$deb") with apt"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")" >"$scratch/apt.log" 2>&1 \
    || fail "apt could not install the package: $(grep -E '^(E:| )' "$scratch/apt.log" | tail -15)"

# Every installed program and module, and the Qt plug-ins she loads, find all their libraries.
elves=$(in_root sh -c 'dpkg -L tavisu; ls /usr/lib/*/qt6/plugins/platforms/libqxcb.so
    ls /usr/lib/*/qt6/plugins/xcbglintegrations/*.so' | while read -r file; do
    if [ -f "$root$file" ] && file -b "$root$file" | grep -q '^ELF'; then echo "$file"; fi
done)
[ -n "$elves" ] || fail "no program was installed"
for file in $elves; do
    missing=$(in_root ldd "$file" | grep 'not found' || true)
    [ -z "$missing" ] || fail "$file lacks: $missing"
done
in_root fc-list :lang=ja family | grep -q . || fail "no Japanese font was installed"

in_root useradd --create-home --shell /bin/sh tavisu-user
home=/home/tavisu-user
in_root install -d -m 700 -o tavisu-user -g tavisu-user "$home/run"
run() {
    chroot "$root" runuser -u tavisu-user -- \
        env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/run" DISPLAY="${DISPLAY:-}" SDL_AUDIODRIVER=dummy "$@"
}
expect_code() {
    local want=$1 got=0
    shift
    "$@" >"$scratch/out" 2>"$scratch/err" || got=$?
    [ "$got" -eq "$want" ] || fail "$* ended with $got, not $want: $(cat "$scratch/err")"
}
expect_code 0 run tavisu --version
grep -qx 'tavisu [0-9.]*' "$scratch/out" || fail "--version printed $(cat "$scratch/out")"
expect_code 0 run tavisu --help
grep -q '^Usage: tavisu' "$scratch/out" || fail "--help printed no usage"

# Her window on a private X server, reached from the root through its abstract socket.
start_private_display || fail "the X server did not start"

run tavisu >"$scratch/first.out" 2>"$scratch/first.err" &
first_pid=$!
her_visible_window >/dev/null || fail "her window did not appear: $(cat "$scratch/first.err")"
sleep 3
import -window root "$build/package-install.png"
expect_code 0 run tavisu --quit
wait "$first_pid" || fail "the installed tavisu failed: $(cat "$scratch/first.err")"
first_pid=
[ -s "$root$home/.local/share/tavisu/TAVISUP.INI" ] || fail "her settings were not written to her data folder"
[ ! -s "$scratch/first.out" ] && [ ! -s "$scratch/first.err" ] \
    || fail "a normal start printed: $(cat "$scratch/first.out" "$scratch/first.err")"
echo "package install test passed; her window: $build/package-install.png"
