#!/usr/bin/env bash
# Inside a virtual X server: starts the editor on a project, confirms the questions its first
# open asks (the project folder moved, a lock left behind), waits until the window shows the
# project, saves a screenshot of it and ends the editor.
#
#   editor_screenshot.sh EDITOR PROJECT OUT.png
set -euo pipefail
editor=$1 project=$2 out=$3
export QT_QPA_PLATFORM=xcb
export YUMETSU_HOME="$(dirname "$out")/home"
"$editor" "$project" >"$(dirname "$out")/editor.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
name=$(basename "$project")
for _ in $(seq 120); do
  if question=$(xdotool search --onlyvisible --name 'Manager|プロジェクトフォルダ' 2>/dev/null | head -1) &&
    [ -n "$question" ]; then
    xdotool windowfocus --sync "$question" 2>/dev/null || true
    xdotool key Return
  elif main=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1) && [ -n "$main" ]; then
    break
  fi
  sleep 0.5
done
if [ -z "${main:-}" ]; then
  echo "the editor's window did not show $name; its output is in $(dirname "$out")/editor.log" >&2
  exit 1
fi
sleep 1
xwd -id "$main" -silent | convert xwd:- "$out"
echo "the editor ran without a display; a screenshot of its window: $out"
