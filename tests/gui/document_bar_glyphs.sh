#!/bin/sh
# Opens an RTF document, a text file and a new untitled document in the real
# program on a private X server: the document bar at the bottom shows each
# button with its file type's picture; then the colour box's list is opened
# by its key chord (Shift+Ctrl+K, C) and shows its swatches; last the new
# document is saved as a text file and its button follows. A screenshot
# after each step; QT_SCALE_FACTOR=2 shows both at the double scale.
# Usage: tests/gui/document_bar_glyphs.sh [build folder] [display number]
# Packages: xvfb, xdotool, imagemagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
display=":${2:-96}"
shots="$build/gui-shots/document-bar-glyphs${QT_SCALE_FACTOR:+-x$QT_SCALE_FACTOR}"
mkdir -p "$shots"
scratch=$(mktemp -d)
trap 'kill $app $server 2>/dev/null || true; rm -rf "$scratch"' EXIT

export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config"
export XDG_STATE_HOME="$scratch/state" XDG_DATA_HOME="$scratch/data"
mkdir -m 700 -p "$HOME" "$XDG_RUNTIME_DIR"
cp "$here/report.rtf" "$scratch/report.rtf"
printf 'Plain notes\nsecond line\n' > "$scratch/notes.txt"

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$build/bin/solvanta" "$scratch/report.rtf" "$scratch/notes.txt" >"$scratch/app.log" 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name "Solvanta" | head -n 1)
sleep 1.5
shot() { import -window root "$shots/$1.png"; echo "$shots/$1.png"; }
xdotool windowmove "$window" 0 0 && xdotool windowsize "$window" 1100 800 && sleep 0.5
# Without a window manager the window takes the keyboard when it is clicked.
xdotool mousemove --window "$window" 600 400 click 1 && sleep 0.3
xdotool key ctrl+n && sleep 1
shot 1-document-bar
xdotool mousemove --window "$window" 600 400 click 1 && sleep 0.3
xdotool key shift+ctrl+k c && sleep 0.8
shot 2-colour-list
xdotool key Down Down && sleep 0.4
shot 3-colour-list-moved
xdotool key Escape && sleep 0.3
# Save As under a text file's name: the button keeps its place and takes the new picture.
xdotool mousemove --window "$window" 600 400 click 1 && sleep 0.3
xdotool key F12 && sleep 1
shot 4-save-as-dialog
xdotool key ctrl+a && xdotool type --delay 20 "$scratch/renamed.txt" && xdotool key Return && sleep 1
shot 5-saved-as-text
cat "$scratch/app.log"
