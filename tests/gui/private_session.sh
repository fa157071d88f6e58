# Sourced by the GUI scripts: arguments [display] [build folder] [output folder],
# the program, and a private home with its own XDG folders, removed at exit.
set -eu
display=${1:-:96}
build=${2:-build}
out=${3:-/tmp/solvanta-gui}
program=$(realpath "$build/bin/solvanta")
mkdir -p "$out"
home=$(mktemp -d)
app=
trap 'if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi; rm -rf "$home"' EXIT
export DISPLAY="$display" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home/run"
copies="$XDG_STATE_HOME/Kestova/Solvanta/SafeCopies"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
