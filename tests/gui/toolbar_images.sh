#!/bin/sh
# Shows the toolbar pictures in the real program on a private X server: a
# screenshot of the three toolbars in the Main command set, then, after Ctrl is
# pressed twice, in the Alternative one. QT_SCALE_FACTOR=2 shows them at 2x (the
# screen is made wide enough for the bars).
# Usage: tests/gui/toolbar_images.sh [build folder] [display number]
# Packages: xvfb, xdotool, imagemagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
display=":${2:-92}"
scale=${QT_SCALE_FACTOR:-1}
shots="$build/gui-shots/toolbar-images-x$scale"
mkdir -p "$shots"
scratch=$(mktemp -d)
trap 'kill $app $server 2>/dev/null || true; rm -rf "$scratch"' EXIT

export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" \
    XDG_DATA_HOME="$scratch/data" XDG_STATE_HOME="$scratch/state"
mkdir -m 700 -p "$HOME" "$XDG_RUNTIME_DIR"
cp "$here/report.rtf" "$scratch/report.rtf"

width=$((1280 * scale)) height=$((500 * scale))
Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$build/bin/solvanta" "$scratch/report.rtf" >"$scratch/app.log" 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name "Solvanta" | head -n 1)
sleep 1.5
xdotool windowmove "$window" 0 0 && xdotool windowsize "$window" "$width" "$height" && sleep 0.5
# Without a window manager the window takes the keyboard when it is clicked.
xdotool mousemove --window "$window" $((width / 2)) $((height - 60 * scale)) click 1 && sleep 0.3
bars() { import -window root -crop "${width}x$((110 * scale))+0+0" "$shots/$1.png"; echo "$shots/$1.png"; }
bars main-set
xdotool key --delay 60 ctrl ctrl && sleep 0.6
bars alternative-set
