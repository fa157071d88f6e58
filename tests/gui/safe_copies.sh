#!/bin/sh
# Nothing typed is lost: types into a new document of the real program under an
# X server, ends the program with SIGTERM, starts it again, answers Yes to the
# safe-copy question and takes screenshots of the restored text. Then the same
# across a crash (SIGKILL) after the one-minute safe-copy tick.
#   tests/gui/safe_copies.sh [display] [build folder] [output folder]
set -eu
display=${1:-:96}
build=${2:-build}
out=${3:-/tmp/solvanta-gui}
program=$(realpath "$build/bin/solvanta")
mkdir -p "$out"
home=$(mktemp -d)
trap 'kill "$app" 2>/dev/null || true; rm -rf "$home"' EXIT
export DISPLAY="$display" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cd "$home"

"$program" -nsp &
app=$!
sleep 3
xdotool type --delay 30 "Typed before the end"
sleep 1
import -window root "$out/safe-1-typed.png"
kill -TERM "$app"
status=0
wait "$app" || status=$?
echo "ended with status $status"
ls "$XDG_STATE_HOME/Kestova/Solvanta/SafeCopies"

"$program" -nsp &
app=$!
sleep 3
import -window root "$out/safe-2-question.png"
xdotool key Return
sleep 2
import -window root "$out/safe-3-restored.png"
kill -TERM "$app"
wait "$app" || true

# A crash: only the tick's copy can save the work.
rm -rf "$XDG_STATE_HOME" "$XDG_CONFIG_HOME"
mkdir -p "$XDG_CONFIG_HOME/Kestova"
printf '[\\Software\\Kestova\\Solvanta.1_x\\LoadSave]\nAutoSave=1\n' > "$XDG_CONFIG_HOME/Kestova/Solvanta.1_x.ini"
"$program" -nsp &
app=$!
sleep 3
xdotool type --delay 30 "Survives a crash"
sleep 70
kill -KILL "$app"
wait "$app" || true
"$program" -nsp &
app=$!
sleep 3
xdotool key Return
sleep 2
import -window root "$out/safe-4-after-crash.png"
kill -TERM "$app"
wait "$app" || true

# Ended while the question is open: the copies stay for the next start.
"$program" -nsp &
app=$!
sleep 3
import -window root "$out/safe-5-question-again.png"
kill -TERM "$app"
status=0
wait "$app" || status=$?
echo "ended during the question with status $status; copies left:"
ls "$XDG_STATE_HOME/Kestova/Solvanta/SafeCopies"
