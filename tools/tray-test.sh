#!/usr/bin/env bash
# Shows her tray icon through a status-notifier host, the tray of a desktop panel (xfce4-panel), on a private X
# server with its own session bus: the unpacked package's tavisu registers her item with the panel's watcher, and
# a right click on the icon opens her menu, shot into tray-menu.png in the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/private-display.sh
build=${1:-build}

cmake --build "$build" --target package >/dev/null
deb=$(ls "$build"/tavisu_*.deb)

scratch=$(mktemp -d)
xvfb_pid= wm_pid= bus_pid= panel_pid= tavisu_pid=
cleanup() {
    for pid in $tavisu_pid $panel_pid $bus_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "tray test: $*" >&2; exit 1; }
trap 'echo "tray test: line $LINENO failed" >&2' ERR

dpkg-deb -x "$deb" "$scratch/root"
mkdir -p "$scratch/home" "$scratch/run" "$scratch/config/xfce4/xfconf/xfce-perchannel-xml"
chmod 700 "$scratch/run"
# One panel along the bottom of the screen with the tray at its right end.
cat >"$scratch/config/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=640;y=1010"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="30"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
    </property>
    <property name="plugin-2" type="string" value="systray"/>
  </property>
</channel>
EOF

start_private_display || fail "the X server did not start"
bus=unix:path=$scratch/bus
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/home/data \
    XDG_CACHE_HOME=$scratch/home/cache XDG_RUNTIME_DIR=$scratch/run DBUS_SESSION_BUS_ADDRESS=$bus \
    SDL_AUDIODRIVER=dummy NO_AT_BRIDGE=1 GIO_USE_VFS=local GTK_A11Y=none
export XDG_DATA_DIRS=$scratch/root/usr/share:/usr/share
# Started after the environment is set: the services it starts for the panel read their settings from it.
dbus-daemon --session --address="$bus" --nofork --nopidfile >/dev/null 2>&1 &
bus_pid=$!
watcher() {
    dbus-send --session --print-reply=literal --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher string:"$1" 2>/dev/null
}
for _ in $(seq 1 100); do [ -e "$scratch/bus" ] && break; sleep 0.1; done

xfce4-panel >/dev/null 2>&1 &
panel_pid=$!
for _ in $(seq 1 100); do
    watcher IsStatusNotifierHostRegistered | grep -q true && break
    sleep 0.1
done
watcher IsStatusNotifierHostRegistered | grep -q true || fail "the panel registered no status-notifier host"

"$scratch/root/usr/bin/tavisu" >"$scratch/tavisu.out" 2>&1 &
tavisu_pid=$!
# Her item is the one whose bus name belongs to her process.
item_of_tavisu() {
    local item name
    for item in $(watcher RegisteredStatusNotifierItems | grep -o ':[0-9.]*/StatusNotifierItem'); do
        name=${item%%/*}
        dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.GetConnectionUnixProcessID string:"$name" | grep -qw "$tavisu_pid" && return 0
    done
    return 1
}
for _ in $(seq 1 150); do item_of_tavisu && break; sleep 0.1; done
item_of_tavisu || fail "her tray icon was not registered with the status-notifier watcher"

# The tray is the panel's right end: a right click there opens her menu.
sleep 1
eval "$(xdotool search --onlyvisible --class xfce4-panel getwindowgeometry --shell | tail -5)"
# The panel runs its tray in a wrapper process of its own, which draws the menus of the tray's items.
menus() { { xdotool search --onlyvisible --class wrapper-2.0 || true; } | wc -l; }
menus_before=$(menus)
xdotool mousemove $((X + WIDTH - 14)) $((Y + HEIGHT / 2)) click 3
for _ in $(seq 1 50); do
    [ "$(menus)" -gt "$menus_before" ] && break
    sleep 0.1
done
[ "$(menus)" -gt "$menus_before" ] || fail "her menu did not open"
sleep 0.5
import -window root "$build/tray-menu.png"
xdotool key Escape

"$scratch/root/usr/bin/tavisu" --quit
wait "$tavisu_pid" || fail "tavisu failed: $(cat "$scratch/tavisu.out")"
tavisu_pid=
[ ! -s "$scratch/tavisu.out" ] || fail "she printed: $(cat "$scratch/tavisu.out")"
echo "tray test passed; her menu: $build/tray-menu.png"
