#!/bin/sh
# Drives the real program under a private X server as a person would: open a file with
# Ctrl+O, type, undo, type, save with Ctrl+S, open the File and Edit menus by their access
# keys, and check that the idle program uses no processor time. Screenshots land in the
# output folder for looking at.
#   tests/gui/main_window.sh [build folder] [display] [output folder]
set -eu
build=${1:-build}
display=${2:-:98}
out=${3:-/tmp/solvanta-gui}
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

letter="$work/letter.rtf"
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello world.\\par Second paragraph.\\par}' >"$letter"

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
window=$(main_window)
xdotool windowfocus --sync "$window"
shot() { sleep 0.7; import -window root "$out/$1.png"; }
shot 01-started

# Open with the file dialog: the name field has the focus.
xdotool key ctrl+o
shot 02-open-dialog
xdotool type --delay 20 "$letter"
xdotool key Return
# Without a window manager nobody hands the focus back when the dialog goes.
sleep 0.5
window=$(main_window)
xdotool windowfocus --sync "$window"
shot 03-opened

xdotool type --delay 40 "Abc "
xdotool key ctrl+z
xdotool type --delay 40 "Dear "
shot 04-typed
xdotool key ctrl+s
shot 05-saved

# Save As with F12: the dialog proposes the document's name; another one is typed over it.
xdotool key F12
shot 06-save-as-dialog
xdotool key ctrl+a
xdotool type --delay 20 "$work/copy.rtf"
xdotool key Return
sleep 0.5
window=$(main_window)
xdotool windowfocus --sync "$window"
shot 07-saved-as

xdotool key alt+f
shot 08-file-menu
xdotool key Escape Escape
xdotool key alt+e
shot 09-edit-menu
xdotool key Escape Escape

ticks() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
before=$(ticks)
sleep 3
after=$(ticks)

status=0
if grep -q 'Dear Hello world' "$letter"; then echo "saved: ok"; else echo "saved: NOT FOUND"; status=1; fi
if grep -q 'Abc' "$letter"; then echo "undo: the undone text was saved"; status=1; else echo "undo: ok"; fi
if grep -q 'Dear Hello world' "$work/copy.rtf" 2>/dev/null; then echo "saved as: ok"; else echo "saved as: NOT FOUND"; status=1; fi
echo "processor ticks in 3 idle seconds: $((after - before))"
[ $((after - before)) -le 2 ] || status=1
echo "screenshots in $out"
exit $status
