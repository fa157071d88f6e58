#!/bin/sh
# Nothing typed is lost: types into a new document of the real program under an
# X server, ends the program with SIGTERM, starts it again, answers Yes to the
# safe-copy question and takes screenshots of the restored text. Then the same
# across a crash (SIGKILL) after the one-minute safe-copy tick.
#   tests/gui/safe_copies.sh [display] [build folder] [output folder]
. "$(dirname "$0")/private_session.sh"

# Starts the program, answers Yes to the safe-copy question, takes screenshot $1, ends it.
restore() {
    "$program" -nsp &
    app=$!
    sleep 3
    xdotool key Return
    sleep 2
    import -window root "$out/$1"
    kill -TERM "$app"
    wait "$app" || true
}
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
ls "$copies"

restore safe-2-restored.png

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
restore safe-3-after-crash.png

# Ended while the question is open: the copies stay for the next start.
"$program" -nsp &
app=$!
sleep 3
import -window root "$out/safe-4-question-again.png"
kill -TERM "$app"
status=0
wait "$app" || status=$?
echo "ended during the question with status $status; copies left:"
ls "$copies"
