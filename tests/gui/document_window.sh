#!/bin/sh
# Opens tests/gui/report.rtf in the real program on a private X server, types at the caret,
# selects with the mouse and the keyboard, and leaves a screenshot after each step.
# Usage: tests/gui/document_window.sh [build folder] [display number]
# Packages: xvfb, xdotool, imagemagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
display=":${2:-97}"
shots="$build/gui-shots"
mkdir -p "$shots"
rm -f "$shots"/*.png
scratch=$(mktemp -d)
trap 'kill $app $server 2>/dev/null || true; rm -rf "$scratch"' EXIT

# The program's settings and sockets go to folders of this run only.
export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
  XDG_STATE_HOME="$scratch/state"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
cp "$here/report.rtf" "$scratch/report.rtf"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
export DISPLAY="$display"
# The real X server, whatever platform the caller asked Qt for.
unset QT_QPA_PLATFORM
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
# Another server on the display would get our clicks: this run needs its own.
kill -0 "$server" 2>/dev/null || { echo "display $display is taken" >&2; exit 1; }

"$build/bin/solvanta" "$scratch/report.rtf" >"$shots/app.log" 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name "Solvanta" | head -n 1)
sleep 1
shot() { import -window root "$shots/$1.png"; echo "$shots/$1.png"; }

shot 1-opened
# The text area of the document window: the caret is at the document's start.
xdotool windowfocus --sync "$window"
xdotool type --delay 30 "Draft: "
sleep 0.3
shot 2-typed
xdotool key --delay 50 Down Down End shift+Home
sleep 0.3
shot 3-keyboard-selection
# A double click on the heading's second word selects it.
xdotool mousemove --window "$window" "${WORD_X:-190}" "${WORD_Y:-177}" click --repeat 2 --delay 80 1
sleep 0.3
shot 4-word-selected
xdotool key --delay 50 Right
xdotool type --delay 30 " indeed"
sleep 0.3
shot 5-typed-after-word
# Dragging with the button held selects from the press point to the mouse.
xdotool mousemove --window "$window" 160 238 mousedown 1 mousemove --window "$window" 260 238 \
  mousemove --window "$window" 330 256 mouseup 1
sleep 0.3
shot 6-drag-selection
# Typing replaces the selection.
xdotool type --delay 30 "Replaced"
sleep 0.3
shot 7-typed-over-selection
xdotool key --delay 50 Next
sleep 0.3
shot 8-page-down
xdotool mousemove --window "$window" 300 250 click 4 click 4 click 4 click 4
sleep 0.3
shot 9-wheel-up
