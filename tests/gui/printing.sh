#!/bin/sh
# Prints from the real program under a private X server and a private print server
# of its own (cupsd with its own configuration, spool and socket; a raw queue on
# /dev/null; needs root), never the machine's printers: Ctrl+P and the dialog's Print
# button, then the print switch `solvanta -p FILE` as a fresh instance. Each job's PDF
# stays in the private spool and is checked for the document's text; screenshots
# land in the output folder.
#   tests/gui/printing.sh [build folder] [display] [output folder]
set -eu
build=${1:-build}
display=${2:-:94}
out=${3:-/tmp/solvanta-gui-printing}
mkdir -p "$out"
work=$(mktemp -d)
chmod 755 "$work"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" DISPLAY="$display"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"

cups="$work/cups"
mkdir -p "$cups/spool" "$cups/cache" "$cups/state" "$cups/log" "$cups/tmp"
chmod -R 755 "$cups"
cat >"$cups/cupsd.conf" <<CONF
Listen $cups/cups.sock
LogLevel warn
Browsing No
DefaultAuthType None
PreserveJobFiles Yes
PreserveJobHistory Yes
<Location />
Order allow,deny
Allow all
</Location>
<Policy default>
<Limit All>
Order deny,allow
</Limit>
</Policy>
CONF
cat >"$cups/cups-files.conf" <<CONF
ServerRoot $cups
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/tmp
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
FileDevice Yes
CONF
export CUPS_SERVER="$cups/cups.sock"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" &
cupsd=$!
program=
finish() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    kill "$cupsd" "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap finish EXIT
for _ in 1 2 3 4 5 6 7 8 9 10; do [ -S "$CUPS_SERVER" ] && break; sleep 0.5; done
lpadmin -h "$CUPS_SERVER" -p SolvantaTest -E -v file:///dev/null
lpadmin -h "$CUPS_SERVER" -d SolvantaTest

letter="$work/letter.rtf"
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 A letter\\par First page text.\\page Second page text.\\par}' >"$letter"

shot() { sleep 0.7; import -window root "$out/$1.png"; }
jobs_text() { for f in "$cups"/spool/d*-001; do [ -f "$f" ] && pdftotext -q "$f" - ; done; }
status=0

"$build/bin/solvanta" -nsp "$letter" >"$out/program.log" 2>&1 &
program=$!
sleep 2
window=$(xdotool search --sync --onlyvisible --name Solvanta | head -1)
xdotool windowfocus --sync "$window"
shot 01-opened
xdotool key ctrl+p
sleep 1.5
shot 02-print-dialog
xdotool key Return
sleep 1.5
xdotool windowfocus --sync "$window"
shot 03-printed
if jobs_text | grep -q 'Second page text'; then echo "Ctrl+P: ok"; else echo "Ctrl+P: NO JOB"; status=1; fi

# Again, to a file: the printer list ends with a PDF file named after the document.
xdotool key ctrl+p
sleep 1.5
xdotool key alt+o
shot 04-print-dialog-options
xdotool key alt+n End
shot 05-print-to-file
xdotool key Return
sleep 1.5
xdotool windowfocus --sync "$window"
if pdftotext -q "$HOME/letter.pdf" - 2>/dev/null | grep -q 'Second page text'; then echo "to a file: ok"; else echo "to a file: NO FILE"; status=1; fi
kill "$program"
wait "$program" 2>/dev/null || true
program=
rm -f "$cups"/spool/d*

"$build/bin/solvanta" -nsp -p "$letter" >"$out/print-mode.log" 2>&1 &
program=$!
sleep 2.5
shot 06-print-mode-dialog
xdotool key Return
for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$program" 2>/dev/null; then
    echo "print mode: still running"; status=1
else
    code=0; wait "$program" || code=$?
    program=
    [ "$code" -eq 0 ] || { echo "print mode: exit status $code"; status=1; }
fi
if jobs_text | grep -q 'First page text'; then echo "print mode: ok"; else echo "print mode: NO JOB"; status=1; fi

# Without a printer the program says so and the dialog still offers the PDF file.
lpadmin -h "$CUPS_SERVER" -x SolvantaTest
rm -f "$HOME/letter.pdf"
"$build/bin/solvanta" -nsp "$letter" >"$out/no-printer.log" 2>&1 &
program=$!
sleep 2
window=$(xdotool search --sync --onlyvisible --name Solvanta | head -1)
xdotool windowfocus --sync "$window"
xdotool key ctrl+p
shot 07-no-printer-warning
xdotool key Return
sleep 1.5
shot 08-no-printer-dialog
xdotool key Return
sleep 1.5
if pdftotext -q "${letter%.rtf}.pdf" - 2>/dev/null | grep -q 'Second page text'; then echo "no printer: ok"; else echo "no printer: NO FILE"; status=1; fi
exit $status
