#!/bin/sh
# The Options dialog's view choices taking effect, the style import's sources and the document
# properties a first save offers. Screenshots land in the output folder.
#   tests/gui/options_import_properties.sh [build folder] [display] [output folder]
# Packages: xvfb, xdotool, imagemagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
display=${2:-:93}
out=${3:-/tmp/solvanta-options}
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $app $server 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" DISPLAY="$display"
export HOME="$work"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
cp "$here/report.rtf" "$work/report.rtf"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
"$build/bin/solvanta" -nsp "$work/report.rtf" >"$work/app.log" 2>&1 &
app=$!
xdotool search --sync --onlyvisible --name "Solvanta" >/dev/null
sleep 1.5
xdotool mousemove 500 400 click 1
sleep 0.3
shot() {
    import -window root "$out/$1.png"
    echo "$out/$1.png"
}
activate() {
    xdotool mousemove 700 500 click 1
    sleep 0.3
}

# Options, View page: the ruler off, then OK.
xdotool key --delay 150 alt+t o
sleep 0.8
xdotool key --delay 150 ctrl+Tab ctrl+Tab ctrl+Tab
sleep 0.3
xdotool key alt+r
sleep 0.3
shot options-view
xdotool key Return
sleep 0.8
shot ruler-off
activate

# Import Styles from the style list: templates and documents.
xdotool key --delay 150 alt+o s
sleep 0.8
xdotool key alt+i
sleep 0.8
shot import-styles
xdotool key Escape
sleep 0.4
xdotool key Escape
sleep 0.4
activate

# Offer Document Properties on (the dialog opens on the View page again), then the first
# save of a new document.
xdotool key --delay 150 alt+t o
sleep 0.8
xdotool key --delay 150 ctrl+shift+Tab ctrl+shift+Tab ctrl+shift+Tab
sleep 0.3
xdotool key alt+e
sleep 0.2
xdotool key Return
sleep 0.8
activate
xdotool key ctrl+n
sleep 0.8
xdotool type --delay 40 "Minutes of the meeting"
xdotool key ctrl+s
sleep 1
shot properties-on-save
