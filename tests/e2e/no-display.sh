#!/bin/sh
# Her start where no X display can be opened: one line naming what is missing and exit code 1, never Qt's abort.
#   no-display.sh PROGRAM_DIR
set -u
program=$1/tavisu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
need='she needs an X display (or XWayland on a Wayland session)'
failed=0

expect() {
    display=$1 expected=$2
    if [ -z "$display" ]; then
        message=$(env -u DISPLAY -u QT_QPA_PLATFORM TAVISU_HOME="$home/" "$program" 2>&1 >/dev/null)
    else
        message=$(env -u QT_QPA_PLATFORM DISPLAY="$display" TAVISU_HOME="$home/" "$program" 2>&1 >/dev/null)
    fi
    code=$?
    if [ "$code" != 1 ] || [ "$message" != "$expected" ]; then
        echo "DISPLAY=\"$display\": exit code $code, said: $message"
        failed=1
    fi
}

expect "" "tavisu: no X display (DISPLAY is not set): $need"
expect ":7919" "tavisu: cannot open the X display \":7919\": $need"
exit $failed
