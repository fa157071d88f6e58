#!/bin/sh
# Copies and pastes between the real program and another X client (xclip), fills
# and pastes the Vavuve Vede, and replaces through the Find / Replace window, on a
# private X server; prints the clipboard's targets and text and leaves screenshots.
# Usage: tests/gui/clipboard_find.sh [build folder] [display number]
# Packages: xvfb, xdotool, imagemagick, xclip.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
display=":${2:-99}"
shots="$build/gui-shots/clipboard"
mkdir -p "$shots"
scratch=$(mktemp -d)
trap 'kill $app $server 2>/dev/null || true; wait 2>/dev/null; rm -rf "$scratch"' EXIT

export HOME="$scratch" XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_STATE_HOME="$scratch/state"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
printf '{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0\\fs28 cat hat cat\\par one two\\par}' >"$scratch/pets.rtf"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$build/bin/solvanta" "$scratch/pets.rtf" >"$scratch/app.log" 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name "Solvanta" | head -n 1)
sleep 1.5
shot() { import -window root "$shots/$1.png"; echo "$shots/$1.png"; }
keys() { xdotool key --delay 80 "$@"; sleep 0.4; }

xdotool windowfocus --sync "$window"
# Copy the first line: Home, shift+End, Ctrl+C.
keys ctrl+Home shift+End ctrl+c
echo "targets after copying text:"; xclip -selection clipboard -o -t TARGETS | sort | tr '\n' ' '; echo
echo "UTF8_STRING: $(xclip -selection clipboard -o -t UTF8_STRING)"

# Another program's Cyrillic text pastes in at the end of the second line.
printf 'Привет мир' | xclip -selection clipboard -i -t UTF8_STRING
sleep 0.3
keys ctrl+Home End ctrl+v
shot 1-pasted-cyrillic

# The Vavuve Vede: append "one" and "two" (the words of the last line), paste both into a new paragraph.
keys ctrl+End Home shift+ctrl+Right ctrl+F8
keys End shift+ctrl+Left ctrl+F8
keys ctrl+End Return shift+F8
shot 2-pasted-bank

# Replace All cat -> dog through the window, from the document's start.
keys ctrl+Home ctrl+h
findwin=$(xdotool search --sync --onlyvisible --name "Find / Replace" | head -n 1)
xdotool windowfocus --sync "$findwin"
xdotool type --delay 40 "cat"
keys Tab
xdotool type --delay 40 "dog"
shot 3-replace-window
keys alt+a
shot 4-replaced-message
keys Return Escape
shot 5-after-replace
# A match low in the window is not left under the find window.
xdotool windowfocus --sync "$window"
keys ctrl+End
for _ in $(seq 12); do xdotool key Return; done
xdotool type --delay 30 "needle"
keys ctrl+Home ctrl+f
xdotool type --delay 40 "needle"
keys Return
shot 6-found-beside-window
keys Escape
xdotool windowfocus --sync "$window"
keys ctrl+s
sleep 0.5
echo "document:"; "$build/bin/solvanta-convert" --to txt "$scratch/pets.rtf" -o - 2>&1 || true
cat "$scratch/app.log"
