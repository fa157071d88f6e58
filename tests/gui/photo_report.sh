#!/bin/sh
# Opens a report of camera-sized JPEG photos in the real program on a private X server,
# pages through it and back, and leaves a screenshot after each step: the photos must
# show, sharp, on every page, and coming back draws them from the pictures' cache.
# Usage: tests/gui/photo_report.sh [build folder] [display number]
# Packages: xvfb, xdotool, imagemagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
display=":${2:-98}"
shots="$build/gui-shots/photos"
mkdir -p "$shots"
scratch=$(mktemp -d)
trap 'kill $app $server 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$scratch"' EXIT

export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# Three 4000 x 3000 photos, 6 inches wide, one to a page.
report="$scratch/photos.rtf"
printf '{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\paperw12240\\paperh15840\\margl1800\\margr1800\n' >"$report"
for n in 1 2 3; do
    convert -size 4000x3000 -seed "$n" plasma:fractal -quality 85 "$scratch/photo$n.jpg"
    printf '\\pard\\f0\\fs24 Figure %s: the site from the north.\\par\\pard{\\pict\\jpegblip\\picw4000\\pich3000\\picwgoal8640\\pichgoal6480\n' "$n" >>"$report"
    od -An -v -tx1 "$scratch/photo$n.jpg" | tr -d ' \n' >>"$report"
    printf '}\\par\\page\n' >>"$report"
done
printf '}\n' >>"$report"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$build/bin/solvanta" "$report" >"$scratch/app.log" 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name "Solvanta" | head -n 1)
# Tall enough for a whole photo.
xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 1024 768
sleep 1
shot() { import -window root "$shots/$1.png"; echo "$shots/$1.png"; }

shot 1-opened
xdotool windowfocus --sync "$window"
# Each photo is one line: three lines down is the next page's photo.
xdotool key --delay 80 Down
for step in 2 3; do
    xdotool key --delay 80 Down Down Down
    sleep 0.5
    shot "$step-next-photo"
done
xdotool key --delay 50 ctrl+End
sleep 0.5
shot 4-at-the-end
xdotool key --delay 50 ctrl+Home
sleep 0.5
shot 5-back-at-the-start
