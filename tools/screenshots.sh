#!/usr/bin/env bash
# Starts Mevrick on a virtual display and saves a screenshot of the main window with each view
# set on show (Quan, Qual, Reports, Programs), so that anyone can look at the program without a
# desktop: tools/screenshots.sh [output folder, build/screenshots] [screen size, 1280x900]
#
# The program runs in a fresh home folder, so the user's own settings are neither read nor
# changed. Its settings start as those of a user who answered the first-run chromatography
# question with GC, so that the first picture shows the page and not that question. Each
# picture is taken only once the window's title names the view set it is meant to show; a
# view set that does not come up ends the script with an error. Set MEVRICK_BIN to use another
# build of the program.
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
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Dastrow" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The user's settings (QSettings INI): the chromatography of new methods is known (0, GC).
cat > "$XDG_CONFIG_HOME/Dastrow/Korvane.ini" <<'INI'
[Mevrick]
Settings\DefaultChromatography=0
INI

xvfb-run -a -s "-screen 0 ${screen}x24" bash -s "$MEVRICK_BIN" "$out" <<'SESSION'
set -euo pipefail
bin=$1 out=$2
"$bin" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
# The main window's title starts with the product's name and names the view set on show.
win=$(xdotool search --sync --onlyvisible --name "Velmont Korvane Mevrick" | head -1)
xdotool windowsize "$win" 100% 100% windowmove "$win" 0 0

# Waits until the title names the view set (" - Quan", ...) and no other window of the program
# (a question, a message) is on show; false after about five seconds.
on_show() {
  local want=$1
  for _ in $(seq 25); do
    title=$(xdotool getwindowname "$win")
    others=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$win" | while read -r w; do
      name=$(xdotool getwindowname "$w" 2>/dev/null || true)
      [ -n "$name" ] && echo "$name"; done || true)
    if [[ "$title" == *" - $want"* && -z "$others" ]]; then
      sleep 0.5   # the last repaint
      return 0
    fi
    sleep 0.2
  done
  return 1
}
# The View menu's items by their mnemonics: Quan, Qual, Reports, Programs. A key that went
# astray (the window not yet focused) is tried again.
view() {
  local want=$1 key=$2
  for _ in 1 2 3; do
    xdotool mousemove --window "$win" 400 300
    xdotool windowfocus --sync "$win" key --clearmodifiers alt+v
    sleep 0.5
    xdotool key "$key"
    on_show "$want" && return 0
    xdotool key Escape
  done
  echo "screenshots: the $want view set is not on show (title: $title; other windows: ${others:-none})" >&2
  return 1
}
shot() {
  if ! on_show "$1"; then
    echo "screenshots: the $1 view set is not on show (title: $title; other windows: ${others:-none})" >&2
    return 1
  fi
  import -window "$win" "$out/$2.png"
  echo "$out/$2.png"
}
shot Quan quan
view Qual u; shot Qual qual
view Reports r; shot Reports reports
view Programs p; shot Programs programs
view Quan q; shot Quan quan-again
SESSION
