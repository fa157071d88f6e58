#!/bin/sh
# Drives the real program under a private X server through the editing commands: on a
# 12 pt document Select All, Ctrl+B, Ctrl+], Ctrl+E and Ctrl+S must save bold, 13 pt,
# centred text; "2+3*4" with Alt+= pressed twice (detect, then calculate) becomes "14";
# Ctrl+K, W shows the statistics. Screenshots land in the output folder for looking at.
#   tests/gui/editing_commands.sh [build folder] [display] [output folder]
set -eu
build=${1:-build}
display=${2:-:95}
out=${3:-/tmp/solvanta-gui-editing}
mkdir -p "$out"
work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" DISPLAY="$display"
mkdir -m 700 "$XDG_RUNTIME_DIR"

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
program=
finish() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
sleep 1

doc="$work/doc.rtf"
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Twelve point text.\\par Sum 2+3*4\\par}' >"$doc"
"$build/bin/solvanta" -nsp "$doc" >"$out/program.log" 2>&1 &
program=$!
sleep 3
shot() { sleep 0.7; import -window root "$out/$1.png"; }
# Without a window manager the text area takes the focus by a click.
xdotool mousemove 640 450 click 1
shot 01-opened

xdotool key ctrl+a ctrl+b ctrl+bracketright ctrl+e
shot 02-formatted
xdotool key ctrl+s
sleep 1
grep -q '\\qc' "$doc" && grep -q '\\fs26' "$doc" && grep -q '\\b ' "$doc" || { echo "saved file lacks the formats"; exit 1; }

xdotool key ctrl+End alt+equal
shot 03-detected
xdotool key alt+equal
shot 04-calculated

xdotool key ctrl+k w
shot 05-statistics
echo "screenshots in $out"
