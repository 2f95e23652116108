#!/usr/bin/env bash
# The editor in a real X server, driven as a writer drives it: start yumetsu on a prepared
# settings file, choose "latest project" in the start dialog and confirm, double-click into a
# scene and out again through its start node (which writes the scene's scenario file), save
# with the keyboard, leave through the File menu, and check the files.
#
#   editor_session.sh EDITOR CLI WORK
set -euo pipefail
editor=$1 cli=$2 work=$3
rm -rf "$work"
mkdir -p "$work/home/config"
export YUMETSU_HOME="$work/home"
# The real X server, not the offscreen platform the other Qt tests run on.
export QT_QPA_PLATFORM=xcb

# A project made as the wizard makes it, with the first-step guide's scene chart.
"$cli" new "$work" --name game --guide --yes >/dev/null
project="$work/game.rpj"
scenario="$work/game/rld/scene001.rld"
rm -f "$scenario"
touch -d '2000-01-01' "$project"
touch -d '2001-01-01' "$work/stamp"
# The recent list names it as the editor stores paths: "\" separators.
printf 'project.history.00=%s\r\n' "${project//\//\\}" > "$work/home/config/settings.rnf"

# Waits up to 60 s for a visible window whose name matches $1; prints its id.
wait_window() {
  for _ in $(seq 120); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.5
  done
  echo "no window named $1 appeared" >&2
  xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null || true
  return 1
}
# Presses keys in window $1.
keys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
  sleep 0.5
}

"$editor" > "$work/editor.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# The start dialog: "最新のプロジェクトを開く (&L)atest", then Yes to "open the latest project?".
start=$(wait_window '^yumetsu$|ゆめつぐ$')
sleep 2
dialog=$(xdotool search --onlyvisible --class yumetsu 2>/dev/null | tail -1)
keys "$dialog" alt+l
question=$(wait_window 'Manager')
keys "$question" Return

# The project is open when the window is titled with its file.
main=$(wait_window 'game\.rpj')
sleep 1
# scene001 lies at (144, 80) on the scene chart: double-click its middle (the menu bar above
# the chart is less than 40 pixels high, the box 48).
xdotool mousemove --window "$main" 192 124 click --repeat 2 --delay 80 1
sleep 2
# Back to the scene chart: double-click the command chart's start node at (16, 16).
xdotool mousemove --window "$main" 64 60 click --repeat 2 --delay 80 1
sleep 2
keys "$main" ctrl+s
# File menu, 終了する(&X); the question before exit: yes (save).
keys "$main" alt+f
keys "$main" x
question=$(wait_window 'Manager')
keys "$question" Return
for _ in $(seq 60); do kill -0 $pid 2>/dev/null || break; sleep 0.5; done
if kill -0 $pid 2>/dev/null; then
  echo "the editor did not leave" >&2
  exit 1
fi
trap - EXIT
wait $pid || { echo "the editor ended with status $?" >&2; cat "$work/editor.log" >&2; exit 1; }

# Leaving scene001's command chart wrote its scenario; the project file was saved.
if [ ! -f "$scenario" ]; then
  echo "leaving scene001's command chart wrote no $scenario" >&2
  exit 1
fi
if [ ! "$project" -nt "$work/stamp" ]; then
  echo "the project file was not saved" >&2
  exit 1
fi
if [ -e "$project.lock" ]; then
  echo "the editor left its lock file behind" >&2
  exit 1
fi
"$cli" dump "$project" >/dev/null
grep -a -q "project.history.00=" "$work/home/config/settings.rnf"
echo "editor session ok"
