#!/usr/bin/env bash
# Installs every Debian 12 package needed to build, run and test Tavisu.
# Runs as root, or through sudo when started by a normal user.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi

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
apt-get install -y -qq --no-install-recommends \
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format \
    qt6-base-dev qt6-base-dev-tools libqt6dbus6 libqt6svg6 libqt6opengl6-dev libgl-dev \
    libsndfile1-dev libsdl2-dev libasound2-dev libicu-dev libsodium-dev liblhasa-dev \
    libcdio-dev libcdio-paranoia-dev libical-dev qtkeychain-qt6-dev \
    libgtest-dev libgmock-dev libbenchmark-dev \
    open-jtalk open-jtalk-mecab-naist-jdic hts-voice-nitech-jp-atr503-m001 espeak-ng sox \
    fonts-ipafont-mincho fonts-ipafont-gothic fontconfig \
    xvfb xauth x11-xserver-utils x11-utils xdg-utils dbus dbus-x11 imagemagick xdotool \
    valgrind radicale python3-passlib xandikos apache2-utils gnome-keyring dbus \
    libx11-dev libxdamage-dev libxcb-xinput-dev x11-apps oneko xpad openbox \
    dpkg-dev file fakeroot lintian appstream trayer strace iproute2 xfce4-panel debootstrap
