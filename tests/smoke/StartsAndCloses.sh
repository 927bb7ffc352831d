#!/usr/bin/env bash
# Starts the built editor with a new sheet and closes it; each run must end with exit code 0.
#   offscreen: the editor reports its main window shown with the new sheet's title, with its
#              heap in huge pages where the kernel gives them on request; SIGTERM closes it.
#   x:         under Xvfb with a window manager (openbox): the window is mapped, the idle editor
#              uses no measurable processor time, Ctrl+O maps the Open dialog and Escape closes
#              it, File > Exit ends the program; screenshots go to the build folder. Without
#              Xvfb the run is skipped (exit code 77).
set -euo pipefail
. "$(dirname "$0")/SmokeSupport.sh"
mode=$1
program=$2
build=$3
title='無題 - ロヴェナ'
open_title='開く'
# Every wait lasts as long as what it waits for may still come: the test's timeout bounds it on
# a busy machine.
max_idle_percent=10

# Waits for the editor's process to end and checks its exit code.
expect_exit_zero() {
  local pid=$1 code=0
  wait "$pid" || code=$?
  [ "$code" -eq 0 ] || fail "$2: exit code $code"
  echo "$2: closed with exit code 0"
}

visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
has_window() { [ -n "$(visible_window "$1")" ]; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
export XDG_CONFIG_HOME=$profile
export XDG_DATA_HOME=$profile/data

run_offscreen() {
  local log=$profile/offscreen.log
  QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qr70.frame.info=true' "$program" 2>"$log" &
  local pid=$!
  wait_while_running "$pid" grep -qF "main window shown: $title" "$log" || {
    cat "$log" >&2
    fail "offscreen: no main window titled $title"
  }
  echo "offscreen: main window shown"
  # Where the kernel gives huge pages on request, the editor runs with its heap in them.
  if grep -qF '[madvise]' /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null; then
    tr '\0' '\n' <"/proc/$pid/environ" | grep -qx 'GLIBC_TUNABLES=glibc.malloc.hugetlb=1' ||
      fail "offscreen: the heap is not asked to lie in huge pages"
    echo "offscreen: heap in huge pages"
  fi
  kill -TERM "$pid"
  expect_exit_zero "$pid" offscreen
}

# Presses a key in the window until the window titled $3 is shown (or gone with "!"), again
# every 15 s while the editor $4 runs: a key sent before a busy machine gave the window the focus
# is lost.
press_until() {
  local window=$1 key=$2 want=$3 pid=$4
  while kill -0 "$pid" 2>/dev/null; do
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    sleep 0.5
    xdotool key --clearmodifiers "$key"
    for _ in $(seq 150); do
      if [ "${want:0:1}" = '!' ]; then has_window "${want:1}" || return 0; else has_window "$want" && return 0; fi
      sleep 0.1
    done
  done
  return 1
}

run_under_x() {
  start_window_manager "$build/QR70-smoke-openbox.log" 'rm -rf "$profile"' "Xvfb: the window manager did not start"
  QT_QPA_PLATFORM=xcb "$program" &
  local pid=$!
  wait_while_running "$pid" has_window "$title" || fail "Xvfb: no window titled $title"
  local window
  window=$(visible_window "$title")
  echo "Xvfb: window mapped"

  sleep 2
  local tck before after percent
  tck=$(getconf CLK_TCK)
  before=$(cpu_ticks "$pid")
  sleep 3
  after=$(cpu_ticks "$pid")
  percent=$(((after - before) * 100 / (3 * tck)))
  echo "Xvfb: idle editor used $((after - before)) of $((3 * tck)) clock ticks in 3 s ($percent %)"
  [ "$percent" -lt "$max_idle_percent" ] || { kill "$pid"; fail "Xvfb: the idle editor keeps the processor busy"; }
  import -window root "$build/QR70-smoke.png"

  press_until "$window" ctrl+o "$open_title" "$pid" || { kill "$pid"; fail "Xvfb: Ctrl+O shows no Open dialog"; }
  echo "Xvfb: Open dialog mapped"
  sleep 1
  import -window root "$build/QR70-smoke-open.png"
  press_until "$(visible_window "$open_title")" Escape "!$open_title" "$pid" || { kill "$pid"; fail "Xvfb: Escape leaves the Open dialog"; }
  echo "Xvfb: Open dialog closed"

  xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 0.5
  xdotool key --clearmodifiers alt+f
  sleep 0.5
  xdotool key x
  expect_exit_zero "$pid" Xvfb
}

case $mode in
  offscreen) run_offscreen ;;
  x)
    rerun_under_xvfb "$program" "$build"
    ;;
  under-x) run_under_x ;;
  *) fail "unknown mode $mode" ;;
esac
