#!/bin/sh
# The real program on a private X server: the tips window greets a start with
# nothing open; a right click on a toolbar opens the toolbar menu; the Find
# button's arrow drops the Find / Replace submenu; the document bar moves to the
# left side through its own menu. A screenshot after each step.
# Usage: tests/gui/toolbar_menus.sh [build folder] [display number]
# Packages: xvfb, xdotool, imagemagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
display=":${2:-92}"
shots="$build/gui-shots/toolbar-menus"
mkdir -p "$shots"
scratch=$(mktemp -d)
trap 'kill $app $server 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$scratch"' EXIT

export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
cp "$here/report.rtf" "$scratch/report.rtf"
cp "$here/report.rtf" "$scratch/second.rtf"

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
shot() { import -window root "$shots/$1.png"; echo "$shots/$1.png"; }

# Nothing to open: the tips window comes up at the first idle moment.
"$build/bin/solvanta" >"$scratch/app.log" 2>&1 &
app=$!
tips=$(xdotool search --sync --onlyvisible --name "Solvanta Tips" | head -n 1)
sleep 0.5
shot 1-tips-at-start-up
xdotool mousemove --window "$tips" 20 20 click 1 key Escape && sleep 0.5
[ -z "$(xdotool search --onlyvisible --name "Solvanta Tips" 2>/dev/null)" ] && echo "tips window closed by Esc"
kill "$app"; wait "$app" 2>/dev/null || true

"$build/bin/solvanta" "$scratch/report.rtf" "$scratch/second.rtf" >>"$scratch/app.log" 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name "^Solvanta" | head -n 1)
sleep 1.5
xdotool windowmove "$window" 0 0 && xdotool windowsize "$window" 1100 800 && sleep 0.5
xdotool mousemove --window "$window" 600 788 click 1 && sleep 0.3
# Window coordinates of an empty stretch of the first toolbar and of the Find button's arrow.
xdotool mousemove --window "$window" "${BAR_X:-800}" "${BAR_Y:-33}" click 3 && sleep 0.5
shot 2-toolbar-menu
xdotool key Escape && sleep 0.3
xdotool mousemove --window "$window" "${FIND_ARROW_X:-311}" "${FIND_ARROW_Y:-33}" click 1 && sleep 0.5
shot 3-find-drop-down
xdotool key Escape && sleep 0.3
# The document bar's menu: Position, Left.
xdotool mousemove --window "$window" "${DOCBAR_X:-600}" "${DOCBAR_Y:-757}" click 3 && sleep 0.5
xdotool key p && sleep 0.3 && xdotool key l && sleep 0.8
shot 4-document-bar-left
cat "$scratch/app.log"
