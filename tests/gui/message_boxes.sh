#!/bin/sh
# Drives the real program under an X server and takes screenshots of its
# message boxes: the safe-copy question at start, then "already open" when a
# second start hands over a file that is open. Look at the pictures afterwards.
#   tests/gui/message_boxes.sh [display] [build folder] [output folder]
. "$(dirname "$0")/private_session.sh"
mkdir -p "$copies" && chmod 700 "$copies"
printf '{\\rtf1\\ansi{\\info{\\*\\autosavedorigname %s/letter.rtf}}Dear reader\\par}' "$home" \
    > "$copies/left.aad"
printf '{\\rtf1\\ansi Hello from a file\\par}' > "$home/hello.rtf"

"$program" "$home/hello.rtf" &
app=$!
sleep 3
import -window root "$out/1-safe-copies-found.png"
xdotool key Return          # Yes: the copy opens as a restored document
sleep 1
import -window root "$out/2-restored.png"
# Handed over: the file is open already. The second start waits for the answer.
"$program" "$home/hello.rtf" &
second=$!
sleep 2
import -window root "$out/3-already-open.png"
xdotool key Return
wait "$second"
kill -TERM "$app"
status=0
wait "$app" || status=$?
echo "ended with status $status"
ls "$copies"

# Without "Transparent Message Windows" the question comes in the standard box.
sed -i 's/^GlassDlgs=1/GlassDlgs=0/' "$XDG_CONFIG_HOME/Kestova/Solvanta.1_x.ini"
"$program" &
app=$!
sleep 3
import -window root "$out/4-standard-box.png"
xdotool key Return
sleep 1
import -window root "$out/5-restored-again.png"
kill -TERM "$app"
wait "$app" || true
