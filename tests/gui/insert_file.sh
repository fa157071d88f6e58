#!/bin/sh
# Insert File through the menu (Alt+I, F) into an open document: a text file and
# a rich text file with a style of its own, then saves; then drops a text file and
# a picture on the window from another program (tests/gui/drag_source.cpp). Prints
# the saved RTF and leaves screenshots.
# Usage: tests/gui/insert_file.sh [build folder] [display number]
# Packages: xvfb, xdotool, imagemagick, g++ and the Qt 6 development files (for the drop source).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
display=":${2:-99}"
shots="$build/gui-shots/insert-file"
mkdir -p "$shots"
scratch=$(mktemp -d)
trap 'kill $app $server 2>/dev/null || true; wait 2>/dev/null; rm -rf "$scratch"' EXIT

export HOME="$scratch" XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_STATE_HOME="$scratch/state"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
printf '{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0\\fs28 First line\\par Last line\\par}' >"$scratch/host.rtf"
printf 'Typed from a file\r\nwith\ttab' >"$scratch/part.txt"
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}{\\s1\\qc\\b\\fs40 Banner;}}\\pard\\s1\\qc\\b\\fs40 Big banner\\par}' >"$scratch/banner.rtf"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$build/bin/solvanta" "$scratch/host.rtf" >"$scratch/app.log" 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name "Solvanta" | head -n 1)
sleep 1.5
shot() { import -window root "$shots/$1.png"; echo "$shots/$1.png"; }
keys() { xdotool key --delay 80 "$@"; sleep 0.4; }

# There is no window manager: a click gives the document window the focus.
focus() { xdotool mousemove 500 450 click 1; sleep 0.4; }
xdotool windowfocus --sync "$window"
focus
# The caret at the end of the first line.
keys ctrl+Home Down Up End
insert() {
    keys alt+i f
    dialog=$(xdotool search --sync --onlyvisible --name "Insert File" | head -n 1)
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    xdotool type --delay 30 "$1"
    shot "$2"
    keys Return
    sleep 0.5
}
insert "$scratch/part.txt" 1-dialog
shot 2-text-inserted
focus
keys ctrl+End
insert "$scratch/banner.rtf" 3-dialog-again
shot 4-banner-inserted
focus
keys ctrl+z
shot 5-banner-undone
keys ctrl+y ctrl+s
sleep 0.5
echo "saved:"; cat "$scratch/host.rtf"; echo

# Files dropped on the window go in at the caret: the text as Insert File reads it, the picture as Insert Picture.
g++ -std=c++20 -fPIC "$here/drag_source.cpp" -o "$scratch/drag_source" $(pkg-config --cflags --libs Qt6Widgets)
printf 'Dropped text' >"$scratch/dropped.txt"
convert -size 60x40 xc:red "$scratch/dropped.png"
"$scratch/drag_source" "$scratch/dropped.txt" "$scratch/dropped.png" >"$scratch/drag.log" 2>&1 &
source_app=$!
trap 'kill $source_app $app $server 2>/dev/null || true; wait 2>/dev/null; rm -rf "$scratch"' EXIT
sleep 1.5
xdotool mousemove 80 60 mousedown 1
sleep 0.3
xdotool mousemove 300 400
sleep 0.3
xdotool mousemove 500 450
sleep 0.5
xdotool mouseup 1
sleep 1.5
shot 6-files-dropped
