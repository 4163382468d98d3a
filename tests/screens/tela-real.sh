#!/usr/bin/env bash
# Runs a test program on a real X display: a virtual X server of the given size with a small
# window manager, the Qt xcb platform, the captures saved in the given folder.
# Usage: tela-real.sh WIDTHxHEIGHT CAPTURES_FOLDER PROGRAM [ARGS...]
set -euo pipefail
size=$1 captures=$2
shift 2

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "tela-real: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid='' wm_pid=''
finish() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

# The server picks a free display number and writes it to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 number <"$work/display" || { echo "tela-real: the X server did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"

# A window manager of its own, without a session manager; ready once it owns the screen.
HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || { echo "tela-real: the window manager did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }

rm -rf "$captures"
mkdir -p "$captures"
export QT_QPA_PLATFORM=xcb VEX_CAPTURAS="$captures" VEX_TELA="$size"
# Under the sanitizers: what the system's D-Bus library keeps is none of ours.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$@"
