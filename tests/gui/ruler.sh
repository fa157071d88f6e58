#!/bin/sh
# Opens tests/gui/report.rtf in the real program on a private X server and uses the
# ruler: a click into the text area adds a tab stop, the left indent is dragged, a
# margin is dragged, the tab-kind selector is switched; a screenshot after each step.
# QT_SCALE_FACTOR=2 shows the ruler at the double scale.
# Usage: tests/gui/ruler.sh [build folder] [display number]
# Packages: xvfb, xdotool, imagemagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
display=":${2:-92}"
shots="$build/gui-shots/ruler${QT_SCALE_FACTOR:+-x$QT_SCALE_FACTOR}"
mkdir -p "$shots"
scratch=$(mktemp -d)
trap 'kill $app $server 2>/dev/null || true; rm -rf "$scratch"' EXIT

export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
cp "$here/report.rtf" "$scratch/report.rtf"

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$build/bin/solvanta" "$scratch/report.rtf" >"$scratch/app.log" 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name "Solvanta" | head -n 1)
sleep 1.5
shot() { import -window root "$shots/$1.png"; echo "$shots/$1.png"; }
# Where the ruler lies in the main window (the caller may correct it): the middle of
# its strip, and the row of its tab stops.
y=${RULER_Y:-151}
stops=$((y + 6))
at() { xdotool mousemove --window "$window" "$1" "$2"; }
shot 1-opened
at "${CORE_X:-250}" "$y" && xdotool click 1
sleep 0.4
at "${CORE_X2:-310}" "$y"
sleep 0.8
shot 2-stop-added-and-hint
at "${CORE_X:-250}" "$stops" && xdotool mousedown 1 && sleep 0.2
at "${CORE_X2:-310}" "$stops" && sleep 0.3
shot 3-stop-dragged
at "${CORE_X2:-310}" $((stops + 80)) && sleep 0.3
shot 4-stop-dragged-off
xdotool mouseup 1 && sleep 0.3
at 20 "$y" && xdotool click 1 && sleep 0.3
at 20 "$y" && xdotool click 1 && sleep 0.3
shot 5-selector-switched-twice
cat "$scratch/app.log"
