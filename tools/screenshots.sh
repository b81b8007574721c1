#!/usr/bin/env bash
# Starts Mevrick on a virtual display and saves a screenshot of the main window with each view
# set on show (Quan, Qual, Reports, Programs), so that anyone can look at the program without a
# desktop: tools/screenshots.sh [output folder, build/screenshots] [screen size, 1280x900]
#
# The program runs in a fresh home folder, so the user's own settings are neither read nor
# changed. Set MEVRICK_BIN to use another build of the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/screenshots}")
screen=${2:-1280x900}
mkdir -p "$out"

if [ -z "${MEVRICK_BIN:-}" ]; then
  "$root/scripts/setup"
  "$root/scripts/build"
  MEVRICK_BIN="$root/build/app/mevrick"
fi

world=$(mktemp -d)
trap 'rm -rf "$world"' EXIT
export HOME="$world/home" XDG_CONFIG_HOME="$world/config" XDG_DATA_HOME="$world/data" XDG_RUNTIME_DIR="$world/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

xvfb-run -a -s "-screen 0 ${screen}x24" bash -s "$MEVRICK_BIN" "$out" <<'SESSION'
set -euo pipefail
bin=$1 out=$2
"$bin" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
# The main window's title starts with the product's name.
win=$(xdotool search --sync --onlyvisible --name "Velmont Korvane Mevrick" | head -1)
xdotool windowsize "$win" 100% 100% windowmove "$win" 0 0
sleep 2
shot() { import -window "$win" "$out/$1.png"; echo "$out/$1.png"; }
# The View menu's items by their mnemonics: Quan, Qual, Reports, Programs.
view() {
  xdotool mousemove --window "$win" 400 300
  xdotool windowfocus --sync "$win" key --clearmodifiers alt+v
  sleep 0.5
  xdotool key "$1"
  sleep 1.5
}
shot quan
view u; shot qual
view r; shot reports
view p; shot programs
view q; shot quan-again
SESSION
