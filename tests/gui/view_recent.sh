#!/bin/sh
# The recent documents and the view toggles in the real program under a private X server:
# open two files with Ctrl+O, close them, reopen one from File > Recent Documents, hide the
# vertical scroll bar and the ruler from the View menu and show the menus on the way.
# Screenshots land in the output folder for looking at.
#   tests/gui/view_recent.sh [build folder] [display] [output folder]
set -eu
build=${1:-build}
display=${2:-:89}
out=${3:-/tmp/solvanta-gui-view}
mkdir -p "$out"
work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" DISPLAY="$display"
mkdir -m 700 "$XDG_RUNTIME_DIR"

if xdotool getmouselocation >/dev/null 2>&1; then
    echo "display $display is already in use" >&2
    exit 1
fi
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
program=
finish() {
    # The program writes its options as it ends; its folder goes once it has.
    if [ -n "$program" ]; then
        kill "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
    fi
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
# Until the server answers; one that could not start leaves the script at once.
tries=0
until xdotool getmouselocation >/dev/null 2>&1; do
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start on $display" >&2; exit 1; }
    tries=$((tries + 1))
    [ "$tries" -le 50 ] || { echo "Xvfb does not answer on $display" >&2; exit 1; }
    sleep 0.1
done

first="$work/first.rtf"
second="$work/second.rtf"
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 The first letter.\\par}' >"$first"
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 The second letter.\\par}' >"$second"

"$build/bin/solvanta" -nsp >"$out/program.log" 2>&1 &
program=$!
sleep 3
# A start with nothing open greets the user with a tip: close it (click it to focus it, then Esc).
for tips in $(xdotool search --onlyvisible --name "Solvanta Tips" 2>/dev/null); do
    xdotool mousemove --window "$tips" 20 20 click 1 key Escape && sleep 0.5
done
# The main window: the widest visible window that carries the program's name.
main_window() {
    for id in $(xdotool search --onlyvisible --name Solvanta); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        echo "$WIDTH $id"
    done | sort -n | tail -1 | cut -d' ' -f2
}
# Without a window manager nobody hands the focus back when a dialog goes.
refocus() {
    sleep 0.5
    window=$(main_window)
    xdotool windowfocus --sync "$window"
}
shot() { sleep 0.7; import -window root "$out/$1.png"; }
refocus
shot 01-started

for file in "$first" "$second"; do
    xdotool key ctrl+o
    sleep 0.7
    xdotool type --delay 20 "$file"
    xdotool key Return
    refocus
done
shot 02-two-open
xdotool key ctrl+w
refocus
xdotool key ctrl+w
refocus
shot 03-closed

xdotool key alt+f
sleep 0.3
xdotool key d
shot 04-recent-menu
# The second entry is the first file, opened longer ago.
xdotool key Down Return
refocus
shot 05-reopened

xdotool key alt+v
shot 06-view-menu
xdotool key c
shot 07-scrollbars-menu
xdotool key v
refocus
xdotool key alt+v
sleep 0.3
xdotool key r
refocus
shot 08-no-vertical-bar-no-ruler
xdotool key alt+v
shot 09-view-menu-after

status=0
if grep -q 'first.rtf' "$out/program.log"; then :; fi
echo "screenshots in $out"
exit $status
