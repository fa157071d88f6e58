#!/bin/sh
# The real program on a private X server: two documents opened through the Open
# dialog, then the Open button's arrow drops the recent documents above "Open
# From Folder"; its submenu lists the dialog's folder; a click on an entry opens
# it. The Find button's arrow lists what was searched; the Date button's arrow
# lists the formats and a click types the date; Paste lists the clipboard's
# formats and Save As, with no history yet, its tail. A screenshot after each step.
# Usage: tests/gui/toolbar_histories.sh [build folder] [display number]
# Packages: xvfb, xdotool, imagemagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
display=":${2:-98}"
shots="$build/gui-shots/toolbar-histories"
mkdir -p "$shots"
scratch=$(mktemp -d)
trap 'kill $app $server 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$scratch"' EXIT

export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config"
export XDG_STATE_HOME="$scratch/state" XDG_DATA_HOME="$scratch/data"
mkdir -p "$HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
mkdir -p "$scratch/letters"
cp "$here/report.rtf" "$scratch/letters/report.rtf"
cp "$here/report.rtf" "$scratch/letters/fish&chips.rtf"

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
shot() { import -window root "$shots/$1.png"; echo "$shots/$1.png"; }

"$build/bin/solvanta" -n >"$scratch/app.log" 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name "^Solvanta" | head -n 1)
sleep 1.5
# The tips that greet a start with nothing open.
xdotool key Escape && sleep 0.3
xdotool windowmove "$window" 0 0 && xdotool windowsize "$window" 1100 800 && sleep 0.5

# Each file through the Open dialog: its name typed into the dialog's name field.
for name in report.rtf 'fish&chips.rtf'; do
    xdotool windowfocus --sync "$window" key ctrl+o
    xdotool search --sync --onlyvisible --name "Open Document" >/dev/null
    sleep 0.5
    xdotool type --delay 20 "$scratch/letters/$name" && xdotool key Return && sleep 1
done
# Closed again through File, Close, so that a click on a recent entry opens it anew.
for _ in 1 2; do
    xdotool mousemove --window "$window" 20 8 click 1 && sleep 0.4 && xdotool key c && sleep 0.5
done
shot 1-nothing-open

# Window coordinates of the Open button's arrow.
xdotool mousemove --window "$window" "${OPEN_ARROW_X:-57}" "${OPEN_ARROW_Y:-33}" click 1 && sleep 0.5
shot 2-open-drop-down
# "Open From Folder" sits below the two recent entries and the separator.
xdotool key Down Down Down Right && sleep 0.5
shot 3-open-from-folder
xdotool key Escape Escape && sleep 0.3
xdotool mousemove --window "$window" "${OPEN_ARROW_X:-57}" "${OPEN_ARROW_Y:-33}" click 1 && sleep 0.5
xdotool key Down Return && sleep 1
shot 4-recent-entry-opened

# Something searched for, then the Find button's arrow.
xdotool key ctrl+f && sleep 0.5 && xdotool type "Report" && xdotool key Return && sleep 0.3
xdotool key Escape && sleep 0.3
xdotool key ctrl+f && sleep 0.5 && xdotool type "fish & chips" && xdotool key Return && sleep 0.3
xdotool key Escape && sleep 0.3
xdotool mousemove --window "$window" "${FIND_ARROW_X:-347}" "${FIND_ARROW_Y:-33}" click 1 && sleep 0.5
shot 5-find-drop-down
xdotool key Escape && sleep 0.3

# The Date button's arrow on the third toolbar; the second format is typed in.
xdotool mousemove --window "$window" "${DATE_ARROW_X:-306}" "${DATE_ARROW_Y:-95}" click 1 && sleep 0.5
shot 6-date-drop-down
xdotool key Down Down Return && sleep 0.5
shot 7-date-typed

# Copied, then the Paste button's arrow lists the clipboard's formats.
xdotool key ctrl+a ctrl+c && sleep 0.5
xdotool mousemove --window "$window" "${PASTE_ARROW_X:-311}" "${PASTE_ARROW_Y:-33}" click 1 && sleep 0.5
shot 8-paste-drop-down
xdotool key Escape && sleep 0.3

# Nothing saved through Save As yet: its arrow drops the tail alone.
xdotool mousemove --window "$window" "${SAVE_AS_ARROW_X:-117}" "${SAVE_AS_ARROW_Y:-33}" click 1 && sleep 0.5
shot 9-save-as-drop-down
xdotool key Escape
cat "$scratch/app.log"
