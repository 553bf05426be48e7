#!/usr/bin/env bash
# Starts the real program on a fresh program directory, on the X server and session bus it was started with, with
# the accessibility bus up as a desktop with a screen reader has it, and runs accessibility.py MODE against it.
set -euo pipefail
program_dir=$1
mode=${2:-check}
here=$(dirname "$(readlink -f "$0")")
home=$(mktemp -d)
pid=
bus=
trap 'kill "$pid" "$bus" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$home"' EXIT

"${AT_SPI_BUS_LAUNCHER:-/usr/libexec/at-spi-bus-launcher}" --launch-immediately &
bus=$!

cp -a "$program_dir"/. "$home"/
rm -f "$home"/TAVISUP.INI
# Her window in the top left corner, no notice of today at start.
printf '[Sample_FormPos]\r\nFormLeft=0\r\nFormTop=0\r\n[DAY_PAS]\r\nDAY1=1\r\n' >"$home"/TAVISUP.INI
export TAVISU_HOME=$home SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$home/config
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
unset QT_SCALE_FACTOR

"$home"/tavisu &
pid=$!
/usr/bin/python3 "$here/accessibility.py" "$mode"
