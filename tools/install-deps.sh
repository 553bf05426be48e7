#!/usr/bin/env bash
# Installs the Debian 12 packages Tavisu needs for the purposes named: run, build, test, bench (all four when none
# is named). tools/run.sh asks for build and run, tools/test.sh and bench/peers.sh for everything.
# Runs as root, or through sudo when started by a normal user.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi

# What she needs beside her own files while she runs: her system fonts, the desktop's opener for the files she
# launches, the session bus her tray icon and single instance use.
run=(
    fonts-ipafont-gothic fonts-ipafont-mincho fontconfig
    xdg-utils dbus
    libqt6dbus6 libqt6svg6
)

# What compiling her, speaking her voices and making her Debian package need.
build=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6opengl6-dev libgl-dev
    libsndfile1-dev libsdl2-dev libasound2-dev libicu-dev libsodium-dev liblhasa-dev
    libcdio-dev libcdio-paranoia-dev libxcb-xinput-dev libical-dev qtkeychain-qt6-dev
    open-jtalk open-jtalk-mecab-naist-jdic hts-voice-nitech-jp-atr503-m001 espeak-ng sox
    dpkg-dev file fakeroot
)

# What the test suite, the sanitizer build, the fuzz targets and the package checks need: a private X server with
# a window manager and the tools that drive it, a desktop panel for the tray, a fresh Debian root for the package.
test=(
    clang libclang-rt-14-dev clang-format
    libgtest-dev libgmock-dev
    xvfb xauth x11-xserver-utils x11-utils dbus-x11 imagemagick xdotool
    openbox xfwm4 x11-apps trayer xfce4-panel
    lintian appstream strace iproute2 debootstrap
    syncthing at-spi2-core python3-pyatspi
    radicale python3-passlib xandikos apache2-utils gnome-keyring
)

# What the benchmarks measure her against and with.
bench=(
    libbenchmark-dev libx11-dev libxdamage-dev
    x11-apps oneko xpad valgrind
)

purposes=("$@")
[ ${#purposes[@]} -gt 0 ] || purposes=(run build test bench)
packages=()
for purpose in "${purposes[@]}"; do
    case "$purpose" in
    run) packages+=("${run[@]}") ;;
    build) packages+=("${build[@]}") ;;
    test) packages+=("${test[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    *)
        echo "usage: $0 [run|build|test|bench]..." >&2
        exit 2
        ;;
    esac
done

# The Japanese voice used to speak her lines lives in Debian's contrib component.
if ! grep -rqsE '^Components:.*contrib|^deb .* contrib' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    cat >/etc/apt/sources.list.d/tavisu-contrib.sources <<'SRC'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${packages[@]}"
