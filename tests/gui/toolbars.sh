#!/bin/sh
# Opens two documents in the real program on a private X server and uses the
# toolbars: the zoom box takes "75 %", Ctrl pressed twice switches the command
# sets, the document bar switches documents, F1 opens the help (a stand-in
# xdg-open records the page) and the tips window shows; a screenshot after each
# step. QT_SCALE_FACTOR=2 shows the bars at the double scale.
# Usage: tests/gui/toolbars.sh [build folder] [display number]
# Packages: xvfb, xdotool, imagemagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
display=":${2:-92}"
shots="$build/gui-shots/toolbars${QT_SCALE_FACTOR:+-x$QT_SCALE_FACTOR}"
mkdir -p "$shots"
scratch=$(mktemp -d)
trap 'kill $app $server 2>/dev/null || true; rm -rf "$scratch"' EXIT

export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$scratch/bin"
cp "$here/report.rtf" "$scratch/report.rtf"
cp "$here/report.rtf" "$scratch/second.rtf"
# The help is opened by xdg-open; this one only writes down what it was given.
printf '#!/bin/sh\necho "$@" >> "%s/opened"\n' "$scratch" > "$scratch/bin/xdg-open"
chmod +x "$scratch/bin/xdg-open"
export PATH="$scratch/bin:$PATH"

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$build/bin/solvanta" "$scratch/report.rtf" "$scratch/second.rtf" >"$scratch/app.log" 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name "Solvanta" | head -n 1)
sleep 1.5
shot() { import -window root "$shots/$1.png"; echo "$shots/$1.png"; }
# A position in the window's logical pixels, in the screen pixels of the scale in use.
scaled() { awk -v n="$1" -v s="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%d", n * s }'; }
xdotool windowmove "$window" 0 0 && xdotool windowsize "$window" 1100 800 && sleep 0.5
# Without a window manager the window takes the keyboard when it is clicked.
xdotool mousemove --window "$window" 600 788 click 1 && sleep 0.3
shot 1-opened
# A click puts the focus into the zoom box (window coordinates; the caller may correct them).
xdotool mousemove --window "$window" "${ZOOM_X:-$(scaled 480)}" "${ZOOM_Y:-$(scaled 33)}" click 1 && sleep 0.3
xdotool key End BackSpace BackSpace BackSpace BackSpace && xdotool type --delay 40 "75 %" && xdotool key Return && sleep 0.5
shot 2-zoom-75
xdotool key --delay 60 ctrl ctrl && sleep 0.6
shot 3-alternative-set
xdotool key --delay 60 ctrl ctrl && sleep 0.6
xdotool mousemove --window "$window" "${DOCBAR_X:-$(scaled 60)}" "${DOCBAR_Y:-770}" click 1 && sleep 0.5
shot 4-document-bar-first
xdotool key F1 && sleep 0.5
echo "help opened: $(cat "$scratch/opened" 2>/dev/null)"
shot 5-after-f1
cat "$scratch/app.log"
