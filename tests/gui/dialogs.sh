#!/bin/sh
# Opens every formatting dialog and small dialog from its menu item by the access keys,
# takes a screenshot of each and closes it with Esc. Screenshots land in the output folder.
#   tests/gui/dialogs.sh [build folder] [display] [output folder]
# Packages: xvfb, xdotool, imagemagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
display=${2:-:93}
out=${3:-/tmp/solvanta-dialogs}
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $app $server 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" DISPLAY="$display"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
cp "$here/report.rtf" "$work/report.rtf"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
"$build/bin/solvanta" -nsp "$work/report.rtf" >"$work/app.log" 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name "Solvanta" | head -n 1)
sleep 1.5
# No window manager: a click gives the document window the focus.
xdotool mousemove 500 400 click 1
sleep 0.3

# open NAME KEYS...: the keys open the dialog; a screenshot; Esc closes it.
open() {
    name=$1
    shift
    xdotool key --delay 150 "$@"
    sleep 0.8
    import -window root "$out/$name.png"
    echo "$out/$name.png"
    xdotool key Escape
    sleep 0.4
    # The main window takes its access keys again only once it is active.
    xdotool mousemove 700 500 click 1
    sleep 0.3
}
open font alt+o f
open paragraph alt+o p
open tabs alt+o t
open page-settings alt+f g
open properties alt+f r
open date-time alt+i a
open scaling alt+o i p
open page-numbering alt+t n
open style-list alt+o s
open options alt+t o
# The hot keys of the resource table open them too.
open font-hot-key ctrl+d
open paragraph-hot-key ctrl+g
open scaling-hot-key shift+alt+s
xdotool key ctrl+a ctrl+c
sleep 0.3
open paste-special alt+e l
import -window root "$out/after.png"
echo "$out/after.png"

# Confirmed dialogs change the document: all text at 20 pt, then double line spacing.
xdotool key ctrl+a
sleep 0.2
xdotool key --delay 150 alt+o f alt+s ctrl+a
xdotool type --delay 50 "20"
xdotool key Return
sleep 0.8
xdotool mousemove 700 500 click 1
sleep 0.3
xdotool key ctrl+a
xdotool key --delay 150 alt+o p alt+s
sleep 0.5
import -window root "$out/paragraph-spacing-list.png"
xdotool key --delay 150 Down Down Return
sleep 0.8
import -window root "$out/applied.png"
echo "$out/applied.png"
