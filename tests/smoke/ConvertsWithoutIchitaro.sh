#!/usr/bin/env bash
# "-t sheet out.jtd" where no word processor serves the conversion: under Xvfb with a window
# manager the box "一太郎が起動できません。" shows and waits; once it is answered the program ends
# with exit code 20 and no output file. Without Xvfb the run is skipped (exit code 77).
set -euo pipefail
. "$(dirname "$0")/SmokeSupport.sh"
mode=$1
program=$2
sheet=$3
build=$4
wait_steps=600  # tenths of a second
box_title='ロヴェナ'
box_text='一太郎が起動できません。'

run_under_x() {
  work=$(mktemp -d)
  export XDG_CONFIG_HOME=$work
  start_window_manager "$build/QR70-convert-openbox.log" 'rm -rf "$work"' "the window manager did not start"
  cp "$sheet" "$work/sheet.qvf"
  local log=$work/QR70.log
  QT_QPA_PLATFORM=xcb "$program" -t "$work/sheet.qvf" "$work/out.jtd" 2>"$log" &
  local pid=$!
  wait_while_running "$pid" grep -qF "message box: $box_title $box_text" "$log" || { cat "$log" >&2; fail "no box"; }
  wait_while_running "$pid" eval '[ -n "$(xdotool search --onlyvisible --name "^$box_title\$" 2>/dev/null)" ]' ||
    fail "the box is not mapped"
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "the program did not wait for the box"
  echo "the box is shown and the program waits"
  import -window root "$build/QR70-convert-box.png"
  local code=0
  for _ in 1 2 3; do
    xdotool key --clearmodifiers Return
    wait_for eval "! kill -0 $pid 2>/dev/null" && break
  done
  kill -0 "$pid" 2>/dev/null && { kill -9 "$pid"; fail "the program did not end after the box"; }
  wait "$pid" || code=$?
  [ "$code" -eq 20 ] || fail "exit code $code, not 20"
  [ ! -e "$work/out.jtd" ] || fail "an output file was made"
  echo "the box was answered; exit code 20"
}

case $mode in
  x)
    rerun_under_xvfb "$program" "$sheet" "$build"
    ;;
  under-x) run_under_x ;;
  *) fail "unknown mode $mode" ;;
esac
