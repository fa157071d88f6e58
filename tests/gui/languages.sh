#!/bin/sh
# Drives the real program under a private X server with a US and a Russian layout:
# Language Coding... and Default Language Coding... open with their lists and apply; then
# "ghbdtn" selected (Select All), Keyboard Layout... (Shift+Alt+L) from US to Russian gives "привет";
# Change Font Character Set (Shift+Ctrl+Alt+F3) shows its language list.
# Screenshots land in the output folder for looking at.
#   tests/gui/languages.sh [build folder] [display] [output folder]
set -eu
build=${1:-build}
display=${2:-:91}
out=${3:-/tmp/solvanta-gui-languages}
mkdir -p "$out"
work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" DISPLAY="$display"
export XKB_DEFAULT_LAYOUT=us,ru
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
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs32 ghbdtn\\par}' >"$doc"
"$build/bin/solvanta" -nsp "$doc" >"$out/program.log" 2>&1 &
program=$!
sleep 3
shot() { sleep 0.7; import -window root "$out/$1.png"; }
# Without a window manager the text area takes the focus by a click.
xdotool mousemove 640 450 click 1
xdotool key ctrl+a
shot 01-selected

# Language Coding... from the Format menu: "Russian" typed in the list chooses it.
xdotool key alt+o
shot 02-format-menu
xdotool key l
shot 03-language-list
xdotool type --delay 50 "Russian"
shot 04-russian-chosen
xdotool key Return
shot 05-language-applied
# The main window takes its access keys again only once it is active.
xdotool mousemove 640 500 click 1
xdotool key --delay 150 alt+o d
shot 06-default-language
# Down checks "Always associate typed text with following language:" with the listed language.
xdotool key Down
shot 07-default-language-fixed
xdotool key Return
shot 08-default-language-applied
xdotool mousemove 640 500 click 1
xdotool key ctrl+z ctrl+z ctrl+a

xdotool key shift+alt+l
shot 09-layout-dialog
xdotool key Return
shot 10-converted
xdotool key ctrl+s
sleep 1
cp "$doc" "$out/saved.rtf"
grep -qF '\u1087' "$doc" && grep -qF '\u1090' "$doc" && grep -qF '\lang1049' "$doc" || { echo "saved file lacks the Russian text"; exit 1; }

# Change Font Character Set asks for the language whose character set the fonts take.
xdotool mousemove 640 500 click 1
xdotool key ctrl+a shift+ctrl+alt+F3
shot 11-font-character-set
xdotool key Escape
echo "screenshots in $out"
